# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every source file of the game names its licence in an SPDX line
# among its first three lines, so that a file copied out of the tree still
# says under what terms it may be used.
#
#   cmake -DSOURCE_DIR=<repository> -P SourceLicences.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "SourceLicences.cmake: set SOURCE_DIR to the repository")
endif()
set(patterns)
foreach(folder IN ITEMS src tests bench fuzz cmake scripts)
  foreach(kind IN ITEMS *.cpp *.h *.cmake CMakeLists.txt *.sh *.in *.py *.js *.mjs *.css *.html)
    list(APPEND patterns ${SOURCE_DIR}/${folder}/${kind})
  endforeach()
endforeach()
file(GLOB_RECURSE files ${patterns})
# The page tests' npm packages are not ours.
list(FILTER files EXCLUDE REGEX "/node_modules/")
# The scripts without an extension, and the files at the top of the tree.
file(GLOB_RECURSE scripts ${SOURCE_DIR}/scripts/* ${SOURCE_DIR}/bench/*)
foreach(script IN LISTS scripts)
  get_filename_component(name ${script} NAME)
  if(NOT name MATCHES "\\.")
    list(APPEND files ${script})
  endif()
endforeach()
list(APPEND files ${SOURCE_DIR}/CMakeLists.txt ${SOURCE_DIR}/.ci/run ${SOURCE_DIR}/debian/rules
     ${SOURCE_DIR}/data/kelvora.6 ${SOURCE_DIR}/data/org.kelvora.Kelvora.desktop)
list(REMOVE_DUPLICATES files)

set(faults)
foreach(file IN LISTS files)
  if(NOT EXISTS ${file} OR IS_DIRECTORY ${file})
    continue()
  endif()
  file(STRINGS ${file} head LIMIT_COUNT 3)
  if(NOT head MATCHES "SPDX-License-Identifier: [A-Za-z0-9.+-]+")
    file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
    list(APPEND faults "${shown}")
  endif()
endforeach()
list(LENGTH files checked)
if(faults)
  list(JOIN faults "\n  " shown)
  message(FATAL_ERROR "These files name no licence (an SPDX-License-Identifier line at the top):\n  ${shown}")
endif()
message(STATUS "${checked} source files each name their licence")
