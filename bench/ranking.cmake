# SPDX-License-Identifier: GPL-3.0-or-later
# One save and one load of a full ranking table, through the real file layer.
if(TARGET kelvora_qt_storage)
  add_executable(kelvora_bench_ranking ${CMAKE_CURRENT_LIST_DIR}/ranking_bench.cpp)
  target_link_libraries(kelvora_bench_ranking PRIVATE kelvora_ranking kelvora_qt_storage
                                                      benchmark::benchmark_main)
  kelvora_warnings(kelvora_bench_ranking)
endif()
