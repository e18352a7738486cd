# SPDX-License-Identifier: GPL-3.0-or-later
# One full paint of a busy board into an image at 1x and 2x, and the paint
# of one step of a moving piece.
if(TARGET kelvora_qt)
  add_executable(kelvora_bench_view ${CMAKE_CURRENT_LIST_DIR}/view_bench.cpp)
  target_link_libraries(kelvora_bench_view PRIVATE kelvora_qt kelvora_game benchmark::benchmark)
  kelvora_warnings(kelvora_bench_view)
endif()
