# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the game for the web browser with Debian's emscripten (package
# emscripten), and the core's tests as WebAssembly programs for node:
#   cmake -S . -B build-web -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten-wasm32.cmake
# The tests run under node, on the machine's real files (tests/CMakeLists.txt).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Node 18 and later have a global fetch, which emscripten 3.1.6's loader takes
# for a browser's and so fails to read the .wasm beside the program.
find_program(KELVORA_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${KELVORA_NODE};--no-experimental-fetch"
    CACHE STRING "Runs the WebAssembly test programs" FORCE)
