# SPDX-License-Identifier: GPL-3.0-or-later
# Checks every #include of our sources against the allowed arrows between the
# folders of src/, read from the table under "## Allowed arrows" in
# docs/architecture.md: that table is the only place the arrows are written.
#
#   cmake -DSOURCE_DIR=<repository> [-DCORE_TEST_FOLDERS=board;ranking;...] -P IncludeArrows.cmake
#
# - A file of src/<folder>/ may include its own folder's headers and those of
#   the folders (or single headers, written `folder/file.h`) named on its row.
#   A row may name a folder inside another (`app/qt/`): the files under it,
#   and the headers it holds, are its own and not the outer folder's. A row
#   that says "everything" may include any of ours; "nothing of ours" none. A
#   folder of src/ without a row is an error too.
# - Below the front ends (qt/, win32/, web/) and the programs made of each
#   (app/qt/, app/win32/, app/web/), in src/, the only headers in angle
#   brackets are the C++ standard library's; the core's test folders
#   (CORE_TEST_FOLDERS, the ones the build without a front end compiles) and
#   the core's fakes in tests/support/ may add GoogleTest's and, for the tests
#   of real files and processes, POSIX ones. So no Qt, Windows or other
#   system header slips below the front ends, and the core's tests include no
#   front end and no program.
# - The core's tests and fakes include none of a front end's test helpers,
#   which live in the folders of tests/support/ (tests/support/qt/, ...).
# - Each front end's tests and helpers (tests/qt/ and tests/support/qt/, and
#   so on) include nothing of another front end: neither its folder, nor its
#   program's in app/, nor its test helpers.
# Every wrong include is listed, as file:line, before the check fails.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "IncludeArrows.cmake: set SOURCE_DIR to the repository")
endif()
set(table_file ${SOURCE_DIR}/docs/architecture.md)
set(table_name "docs/architecture.md, \"Allowed arrows\"")

# The backticked folders (`x/`, `x/y/`) and headers (`x/y.h`) of a table cell.
function(arrow_names cell result)
  string(REGEX MATCHALL "`[a-z0-9_]+/([a-z0-9_]+/)*[a-z0-9_.]*`" quoted "${cell}")
  set(names)
  foreach(name IN LISTS quoted)
    string(REPLACE "`" "" name "${name}")
    list(APPEND names "${name}")
  endforeach()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

# --- The table -------------------------------------------------------------
file(STRINGS ${table_file} doc_lines ENCODING UTF-8)
set(in_section FALSE)
set(folders)
foreach(line IN LISTS doc_lines)
  if(line MATCHES "^## ")
    if(line STREQUAL "## Allowed arrows")
      set(in_section TRUE)
    elseif(in_section)
      break()
    endif()
    continue()
  endif()
  if(NOT in_section OR NOT line MATCHES "^\\|")
    continue()
  endif()
  string(REGEX MATCH "^\\|([^|]*)\\|([^|]*)\\|" cells "${line}")
  set(who "${CMAKE_MATCH_1}")
  set(uses "${CMAKE_MATCH_2}")
  arrow_names("${who}" row_folders)
  if(NOT row_folders)
    continue()  # the heading and the rule under it
  endif()
  arrow_names("${uses}" row_uses)
  set(everything FALSE)
  if(uses MATCHES "everything")
    set(everything TRUE)
  elseif(NOT row_uses AND NOT uses MATCHES "nothing of ours")
    message(FATAL_ERROR "${table_name}: the row of ${who} names no folder: ${line}")
  endif()
  foreach(folder IN LISTS row_folders)
    string(REGEX REPLACE "/$" "" folder "${folder}")
    list(APPEND folders ${folder})
    set(uses_${folder} "${row_uses}")
    set(everything_${folder} ${everything})
  endforeach()
endforeach()
if(NOT folders)
  message(FATAL_ERROR "${table_name}: no table of allowed arrows found")
endif()

# The front ends, the only folders that talk to a toolkit or the system
# (the Layers table of the same document), and the program made of each in
# app/. Below them, and in the core's tests, no Qt or Windows header appears.
set(front_ends qt win32 web)
set(platform_folders)
foreach(front_end IN LISTS front_ends)
  list(APPEND platform_folders ${front_end} app/${front_end})
endforeach()

# The deepest of the folders `known` that holds `path` (a file's path under
# src/ or a header's name as included), or nothing.
function(owning_folder path known result)
  set(best "")
  set(best_length 0)
  foreach(folder IN LISTS known)
    string(LENGTH "${folder}" length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best ${folder})
      set(best_length ${length})
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

# The C++20 standard library's headers, the C library's among them in their
# <cname> form.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
  condition_variable coroutine deque exception execution filesystem format forward_list fstream
  functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits list
  locale map memory memory_resource mutex new numbers numeric optional ostream queue random ranges
  ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream stack
  stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
  type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
  version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
  cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)
# What the core's tests may include besides: GoogleTest, and the POSIX headers
# of the tests that make FIFOs and sockets or kill a saving process.
set(core_test_headers gtest/gtest.h gmock/gmock.h errno.h fcntl.h signal.h unistd.h sys/socket.h
                      sys/stat.h sys/types.h sys/un.h sys/wait.h)

# --- The includes ----------------------------------------------------------
set(faults)

# Checks the includes of one file: `allowed` is the list of folders (x/) and
# headers (x/y.h) it may include besides its own folder's; `any` lets it
# include everything of ours; `system` lists the headers in angle brackets it
# may include, or is ANY.
function(check_file file own allowed any system)
  file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
  file(STRINGS ${file} lines)
  set(found ${faults})
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
      continue()
    endif()
    set(bracket "${CMAKE_MATCH_1}")
    set(header "${CMAKE_MATCH_2}")
    if(bracket STREQUAL "<")
      if(NOT system STREQUAL "ANY" AND NOT header IN_LIST system)
        list(APPEND found "${shown}:${number}: ${own}/ includes <${header}>, which is not among the system headers allowed below the front ends (${front_ends_text}): the C++ standard library's, and in the core's tests GoogleTest's and a few POSIX ones")
      endif()
      continue()
    endif()
    if(NOT header MATCHES "/")
      continue()  # a header beside the file
    endif()
    if(header MATCHES "^\\.")
      list(APPEND found "${shown}:${number}: ${own}/ includes \"${header}\": name our headers from src/, as \"folder/file.h\"")
      continue()
    endif()
    string(REGEX MATCH "^support/[^/]+/" helpers "${header}")
    if(own MATCHES "^tests/" AND helpers AND helpers IN_LIST front_end_helpers
       AND NOT helpers IN_LIST allowed)
      list(APPEND found "${shown}:${number}: ${own}/ includes \"${header}\", one of a front end's test helpers, which ${own}/ may not use")
      continue()
    endif()
    owning_folder("${header}" "${all_folders}" folder)
    if(NOT folder)
      continue()  # not one of ours (a system or generated header)
    endif()
    if(any OR folder STREQUAL own OR "${folder}/" IN_LIST allowed OR header IN_LIST allowed)
      continue()
    endif()
    list(JOIN allowed ", " allowed_text)
    if(NOT allowed_text)
      set(allowed_text "nothing of ours")
    endif()
    list(APPEND found "${shown}:${number}: ${own}/ includes \"${header}\", but ${own}/ may use only ${allowed_text} (${table_name})")
  endforeach()
  set(faults ${found} PARENT_SCOPE)
endfunction()

file(GLOB src_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/src ${SOURCE_DIR}/src/*)
set(top_folders)
foreach(folder IN LISTS src_folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/src/${folder})
    list(APPEND top_folders ${folder})
  endif()
endforeach()
set(all_folders ${top_folders} ${folders})
list(REMOVE_DUPLICATES all_folders)
list(JOIN front_ends "/, " front_ends_text)
set(front_ends_text "${front_ends_text}/")

# Every file of src/ against the row of the deepest folder that holds it.
set(checked 0)
foreach(top IN LISTS top_folders)
  if(NOT top IN_LIST folders)
    list(APPEND faults "src/${top}/: no row in the table of allowed arrows (${table_name})")
    continue()
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/src/${top}/*.h ${SOURCE_DIR}/src/${top}/*.cpp)
  foreach(file IN LISTS files)
    file(RELATIVE_PATH path ${SOURCE_DIR}/src ${file})
    owning_folder("${path}" "${folders}" folder)
    set(system "${standard_headers}")
    if(everything_${folder} OR folder IN_LIST platform_folders)
      set(system ANY)
    endif()
    check_file(${file} ${folder} "${uses_${folder}}" ${everything_${folder}} "${system}")
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()

# The core's tests: anything of ours but the front ends and the programs, and
# of the system's headers only those above.
set(core_test_allowed)
foreach(folder IN LISTS all_folders)
  if(NOT folder IN_LIST platform_folders)
    list(APPEND core_test_allowed "${folder}/")
  endif()
endforeach()
list(APPEND core_test_allowed "support/")
# Each front end's test helpers: the folders of tests/support/.
file(GLOB helper_folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR}/tests
     ${SOURCE_DIR}/tests/support/*)
set(front_end_helpers)
foreach(folder IN LISTS helper_folders)
  if(IS_DIRECTORY ${SOURCE_DIR}/tests/${folder})
    list(APPEND front_end_helpers "${folder}/")
  endif()
endforeach()
# The core's fakes themselves, beside those folders, are held to the same
# rule as the core's tests, but for the Linux game's save, which needs POSIX
# alone and is built wherever the Windows front end is not: the core's fake
# storage saves through it there.
file(GLOB core_fakes ${SOURCE_DIR}/tests/support/*.h ${SOURCE_DIR}/tests/support/*.cpp)
foreach(file IN LISTS core_fakes)
  check_file(${file} "tests/support" "${core_test_allowed};qt/replacing_write.h" FALSE
             "${standard_headers};${core_test_headers}")
  math(EXPR checked "${checked} + 1")
endforeach()
foreach(test_folder IN LISTS CORE_TEST_FOLDERS)
  file(GLOB_RECURSE files ${SOURCE_DIR}/tests/${test_folder}/*.h
       ${SOURCE_DIR}/tests/${test_folder}/*.cpp)
  foreach(file IN LISTS files)
    check_file(${file} "tests/${test_folder}" "${core_test_allowed}" FALSE
               "${standard_headers};${core_test_headers}")
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()

# Each front end's tests and helpers: anything of ours but the other front
# ends, their programs and their test helpers.
foreach(front_end IN LISTS front_ends)
  set(allowed "support/" "support/${front_end}/")
  foreach(folder IN LISTS all_folders)
    if(NOT folder IN_LIST platform_folders OR folder STREQUAL front_end
       OR folder STREQUAL "app/${front_end}")
      list(APPEND allowed "${folder}/")
    endif()
  endforeach()
  file(GLOB_RECURSE files ${SOURCE_DIR}/tests/${front_end}/*.h ${SOURCE_DIR}/tests/${front_end}/*.cpp
       ${SOURCE_DIR}/tests/support/${front_end}/*.h ${SOURCE_DIR}/tests/support/${front_end}/*.cpp)
  list(FILTER files EXCLUDE REGEX "/node_modules/")  # the page tests' packages
  foreach(file IN LISTS files)
    check_file(${file} "tests/${front_end}" "${allowed}" FALSE ANY)
    math(EXPR checked "${checked} + 1")
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${count} include(s) against the allowed arrows:\n${text}\n")
endif()
message(STATUS "${checked} files include only what the allowed arrows allow")
