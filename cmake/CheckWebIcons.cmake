# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the committed icons of the browser game are not what the icon
# tool draws now:
#   cmake -DTOOL=kelvora_make_icons -DICONS=src/web/site/icons -DSCRATCH=... -P CheckWebIcons.cmake
set(sizes 192 512)
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${TOOL} --pictures ${SCRATCH} icon ${sizes}
                RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "The icon tool failed: ${drawn}")
endif()
foreach(size IN LISTS sizes)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/icon-${size}.png
                          ${ICONS}/icon-${size}.png
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    message(FATAL_ERROR "${ICONS}/icon-${size}.png is out of date with the icon pictures: "
                        "run cmake --build build --target web_icons and commit it")
  endif()
endforeach()
