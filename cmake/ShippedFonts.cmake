# SPDX-License-Identifier: GPL-3.0-or-later
# The two free faces the game carries where a machine has neither (the
# Windows program and the browser's site): Debian's copies with their
# licences, and the Python that cuts them down (src/frontend/fonts/subset_font.py).
#   kelvora_shipped_fonts(PYTHON_MODULES module...)
# checks that the faces and licences are there and sets KELVORA_PYTHON to
# Debian's own Python, which imports the modules named.
set(KELVORA_GOTHIC_FONT /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf
    CACHE FILEPATH "VL Gothic (fonts-vlgothic)")
set(KELVORA_POP_FONT /usr/share/fonts/truetype/reggae/ReggaeOne-Regular.ttf
    CACHE FILEPATH "Reggae One (fonts-reggae)")
set(KELVORA_GOTHIC_FONT_LICENCE /usr/share/doc/fonts-vlgothic/copyright
    CACHE FILEPATH "VL Gothic's licence")
set(KELVORA_POP_FONT_LICENCE /usr/share/doc/fonts-reggae/copyright
    CACHE FILEPATH "Reggae One's licence")

function(kelvora_shipped_fonts)
  cmake_parse_arguments(PARSE_ARGV 0 fonts "" "" "PYTHON_MODULES")
  foreach(file IN ITEMS ${KELVORA_GOTHIC_FONT} ${KELVORA_POP_FONT} ${KELVORA_GOTHIC_FONT_LICENCE}
                        ${KELVORA_POP_FONT_LICENCE})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing (install fonts-vlgothic and fonts-reggae)")
    endif()
  endforeach()
  # Debian's own Python, which has python3-fonttools (and python3-brotli).
  find_program(KELVORA_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
  find_program(KELVORA_PYTHON NAMES python3 REQUIRED)
  list(JOIN fonts_PYTHON_MODULES ", " modules)
  execute_process(COMMAND ${KELVORA_PYTHON} -c "import ${modules}"
                  RESULT_VARIABLE missing OUTPUT_QUIET ERROR_QUIET)
  if(missing)
    message(FATAL_ERROR "${KELVORA_PYTHON} cannot import ${modules} "
                        "(install python3-fonttools and python3-brotli)")
  endif()
endfunction()
