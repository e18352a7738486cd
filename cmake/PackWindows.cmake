# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Windows game for players: one folder, Kelvora, in a zip.
#   cmake -DEXE=kelvora.exe -DHOME_PAGE=index.html -DREADME=README.txt
#         -DCOPYING=COPYING -DGOTHIC_LICENCE=... -DPOP_LICENCE=...
#         -DSTAGE=folder -DZIP=Kelvora-windows-x64.zip [-DSTRIP=strip] -P PackWindows.cmake
# The program goes without its symbols and debugging information when STRIP
# names the toolchain's strip. The texts get Windows line ends, and the
# read-me a byte order mark so that every Notepad reads it as UTF-8.
foreach(input IN ITEMS EXE HOME_PAGE README COPYING GOTHIC_LICENCE POP_LICENCE)
  if(NOT EXISTS "${${input}}")
    message(FATAL_ERROR "Missing ${input}: ${${input}}")
  endif()
endforeach()

set(folder "${STAGE}/Kelvora")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${folder}/home" "${folder}/fonts")
file(COPY_FILE "${EXE}" "${folder}/kelvora.exe")
if(STRIP)
  execute_process(COMMAND "${STRIP}" --strip-all "${folder}/kelvora.exe" RESULT_VARIABLE stripped)
  if(NOT stripped EQUAL 0)
    message(FATAL_ERROR "Could not strip ${folder}/kelvora.exe")
  endif()
endif()
file(COPY_FILE "${HOME_PAGE}" "${folder}/home/index.html")

function(windows_text from to)
  file(READ "${from}" text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE "${to}" "${ARGN}${text}")
endfunction()
string(ASCII 239 187 191 byte_order_mark)
windows_text("${README}" "${folder}/README.txt" "${byte_order_mark}")
windows_text("${COPYING}" "${folder}/COPYING.txt")
windows_text("${GOTHIC_LICENCE}" "${folder}/fonts/VL-Gothic-LICENSE.txt")
windows_text("${POP_LICENCE}" "${folder}/fonts/Reggae-One-LICENSE.txt")

file(REMOVE "${ZIP}")
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf "${ZIP}" --format=zip Kelvora
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "Could not pack ${ZIP}")
endif()
