# SPDX-License-Identifier: GPL-3.0-or-later
# Run at install time (install(CODE)): the desktop entry installed with the
# link that starts the game named by its full path under the prefix the
# install was given, so that the desktop starts the game wherever it went,
# on the PATH or not. Needs KELVORA_DESKTOP_ENTRY (the entry in data/),
# KELVORA_DESKTOP_SCRATCH (a file of the build to write it to) and
# KELVORA_LAUNCHER_DIR (relative to the prefix).
set(launcher "${CMAKE_INSTALL_PREFIX}/${KELVORA_LAUNCHER_DIR}/kelvora")
# The desktop entry's quoting: a path with a blank or a reserved character
# goes in double quotes, with `"`, `` ` ``, `$` and `\` escaped by a
# backslash; and in a desktop entry's value a backslash is written twice.
if(launcher MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" quoted "${launcher}")
  string(REPLACE "\"" "\\\"" quoted "${quoted}")
  string(REPLACE "`" "\\`" quoted "${quoted}")
  string(REPLACE "$" "\\$" quoted "${quoted}")
  set(quoted "\"${quoted}\"")
  string(REPLACE "\\" "\\\\" launcher "${quoted}")
endif()
file(READ "${KELVORA_DESKTOP_ENTRY}" entry)
string(FIND "${entry}" "\nExec=kelvora\n" at)
if(at LESS 0)
  message(FATAL_ERROR "${KELVORA_DESKTOP_ENTRY} has no line Exec=kelvora")
endif()
string(REPLACE "\nExec=kelvora\n" "\nExec=${launcher}\n" entry "${entry}")
file(WRITE "${KELVORA_DESKTOP_SCRATCH}" "${entry}")
get_filename_component(name "${KELVORA_DESKTOP_ENTRY}" NAME)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
     FILES "${KELVORA_DESKTOP_SCRATCH}" RENAME "${name}")
