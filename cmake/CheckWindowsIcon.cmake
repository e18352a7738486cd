# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when the committed Windows icon is not what the icon tool draws now:
#   cmake -DTOOL=... -DICON=... -DSCRATCH=... -P CheckWindowsIcon.cmake
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${TOOL} ${SCRATCH}
                RESULT_VARIABLE drawn)
if(NOT drawn EQUAL 0)
  message(FATAL_ERROR "The icon tool failed: ${drawn}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH} ${ICON} RESULT_VARIABLE same)
if(NOT same EQUAL 0)
  message(FATAL_ERROR "${ICON} is out of date with the icon pictures: "
                      "run cmake --build build --target windows_icon and commit it")
endif()
