# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings are errors in our own code, unless KELVORA_WERROR is off (the
# Debian package's build).
function(kelvora_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(KELVORA_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 (Debian 12's, and mingw-w64's) raises a false -Wrestrict alarm
  # inside its own std::basic_string when -O3 inlines a literal added in front
  # of a string (GCC bugs 105329 and 105651), so an optimised build would fail.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
endfunction()
