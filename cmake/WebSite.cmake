# SPDX-License-Identifier: GPL-3.0-or-later
# The browser game's site: one folder a static web server serves as it is.
#   kelvora_web_site(TARGET kelvora_site MODULE kelvora_page OUTPUT ${CMAKE_BINARY_DIR}/site)
# assembles, under the target TARGET (built by default):
#   index.html kelvora.css page.js ...  every file of src/web/page/, as it is
#   kelvora.js kelvora.wasm             the module MODULE builds (an emscripten executable)
#   fonts/vl-gothic.woff2 fonts/reggae-one.woff2 and their licences
#   icons/icon.svg icons/icon-192.png icons/icon-512.png
#   favicon.ico                         the desktop game's icon, for a browser that asks for it
#   home/index.html home/home.css       the home page the game's HP button opens
#   manifest.webmanifest                what a browser installing the game shows
#   sw.js                               the service worker, written last over all the others

set(KELVORA_WEB_SITE_SOURCE ${CMAKE_CURRENT_LIST_DIR}/../src/web/site)
cmake_path(NORMAL_PATH KELVORA_WEB_SITE_SOURCE)

include(${CMAKE_CURRENT_LIST_DIR}/ShippedFonts.cmake)

# The faces cut down to what the game and its page draw, as WOFF2, made once
# for every site in the build: fonts/vl-gothic.woff2 and fonts/reggae-one.woff2
# under ${PROJECT_BINARY_DIR}/web-fonts.
function(kelvora_web_fonts)
  if(TARGET kelvora_web_fonts)
    return()
  endif()
  kelvora_shipped_fonts(PYTHON_MODULES fontTools.subset brotli)

  # The characters: those of the game's string literals (its rules and the
  # browser front end's own) and of the page's files, besides the script's
  # usual ranges. Not the whole of code page 932, which would add most of a
  # megabyte to the page: a character the player types into the time box
  # beyond these the browser draws in a face of its own.
  set(source_folders)
  set(source_files)
  foreach(folder IN ITEMS board game actors scoring ranking web app/web)
    list(APPEND source_folders ${PROJECT_SOURCE_DIR}/src/${folder})
    file(GLOB files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp
         ${PROJECT_SOURCE_DIR}/src/${folder}/*.h)
    list(APPEND source_files ${files})
  endforeach()
  file(GLOB_RECURSE page_texts CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/web/page/*.html
       ${PROJECT_SOURCE_DIR}/src/web/page/*.js ${PROJECT_SOURCE_DIR}/src/web/page/*.css)
  set(subset_font ${PROJECT_SOURCE_DIR}/src/frontend/fonts/subset_font.py)
  set(fonts ${PROJECT_BINARY_DIR}/web-fonts)
  set(outputs)
  set(names vl-gothic reggae-one)
  set(faces ${KELVORA_GOTHIC_FONT} ${KELVORA_POP_FONT})
  foreach(name font IN ZIP_LISTS names faces)
    add_custom_command(
      OUTPUT ${fonts}/${name}.woff2
      COMMAND ${KELVORA_PYTHON} ${subset_font} ${font} ${fonts}/${name}.woff2 --flavor woff2
              --sources ${source_folders} --pages ${page_texts}
      DEPENDS ${subset_font} ${font} ${source_files} ${page_texts}
      COMMENT "Cutting ${name} down to the game's characters for the web")
    list(APPEND outputs ${fonts}/${name}.woff2)
  endforeach()
  add_custom_target(kelvora_web_fonts DEPENDS ${outputs})
endfunction()

function(kelvora_web_site)
  cmake_parse_arguments(PARSE_ARGV 0 site "" "TARGET;MODULE;OUTPUT" "")
  foreach(argument IN ITEMS TARGET MODULE OUTPUT)
    if(NOT site_${argument})
      message(FATAL_ERROR "kelvora_web_site: ${argument} is missing")
    endif()
  endforeach()
  if(NOT TARGET ${site_MODULE})
    message(FATAL_ERROR "kelvora_web_site: no target ${site_MODULE}")
  endif()
  kelvora_web_fonts()

  # What goes where: `names` relative to the site, `sources` the files they
  # are copied from.
  set(names)
  set(sources)
  set(page ${PROJECT_SOURCE_DIR}/src/web/page)
  file(GLOB_RECURSE page_files CONFIGURE_DEPENDS RELATIVE ${page} ${page}/*)
  list(SORT page_files)
  if(NOT "index.html" IN_LIST page_files)
    message(FATAL_ERROR "kelvora_web_site: ${page} has no index.html")
  endif()
  foreach(file IN LISTS page_files)
    list(APPEND names ${file})
    list(APPEND sources ${page}/${file})
  endforeach()
  set(fonts ${PROJECT_BINARY_DIR}/web-fonts)
  list(APPEND names
    fonts/vl-gothic.woff2 fonts/reggae-one.woff2
    fonts/VL-Gothic-LICENSE.txt fonts/Reggae-One-LICENSE.txt
    icons/icon.svg icons/icon-192.png icons/icon-512.png
    home/index.html home/home.css favicon.ico manifest.webmanifest)
  list(APPEND sources
    ${fonts}/vl-gothic.woff2 ${fonts}/reggae-one.woff2
    ${KELVORA_GOTHIC_FONT_LICENCE} ${KELVORA_POP_FONT_LICENCE}
    ${PROJECT_SOURCE_DIR}/docs/icon.svg ${KELVORA_WEB_SITE_SOURCE}/icons/icon-192.png
    ${KELVORA_WEB_SITE_SOURCE}/icons/icon-512.png
    ${PROJECT_SOURCE_DIR}/data/home/index.html ${PROJECT_SOURCE_DIR}/data/home/home.css
    ${PROJECT_SOURCE_DIR}/src/win32/kelvora.ico ${KELVORA_WEB_SITE_SOURCE}/manifest.webmanifest)

  set(copied)
  foreach(name source IN ZIP_LISTS names sources)
    add_custom_command(
      OUTPUT ${site_OUTPUT}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy ${source} ${site_OUTPUT}/${name}
      DEPENDS ${source}
      COMMENT "Site ${site_TARGET}: ${name}"
      VERBATIM)
    list(APPEND copied ${site_OUTPUT}/${name})
  endforeach()
  # The module's script and, beside it, the WebAssembly it loads.
  foreach(name IN ITEMS kelvora.js kelvora.wasm)
    add_custom_command(
      OUTPUT ${site_OUTPUT}/${name}
      COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:${site_MODULE}>/${name} ${site_OUTPUT}/${name}
      DEPENDS ${site_MODULE}
      COMMENT "Site ${site_TARGET}: ${name} of ${site_MODULE}"
      VERBATIM)
    list(APPEND names ${name})
    list(APPEND copied ${site_OUTPUT}/${name})
  endforeach()

  # The service worker, over the final bytes of every other file.
  set(file_list ${CMAKE_CURRENT_BINARY_DIR}/${site_TARGET}-files.txt)
  list(JOIN names "\n" lines)
  file(CONFIGURE OUTPUT ${file_list} CONTENT "${lines}\n" @ONLY)
  set(generator ${PROJECT_SOURCE_DIR}/cmake/WebServiceWorker.cmake)
  set(template ${KELVORA_WEB_SITE_SOURCE}/sw.js.in)
  add_custom_command(
    OUTPUT ${site_OUTPUT}/sw.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${site_OUTPUT} -DFILES=${file_list} -DTEMPLATE=${template}
            -P ${generator}
    DEPENDS ${copied} ${file_list} ${template} ${generator}
    COMMENT "Site ${site_TARGET}: sw.js over every other file"
    VERBATIM)
  add_custom_target(${site_TARGET} ALL DEPENDS ${site_OUTPUT}/sw.js)
  add_dependencies(${site_TARGET} kelvora_web_fonts)
endfunction()
