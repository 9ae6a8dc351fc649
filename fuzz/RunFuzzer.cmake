# SPDX-FileCopyrightText: 2026 The ZAPZORRO developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the rules fuzzer for SECONDS from CORPUS, writing what it finds under WORK.
# A crash or a broken invariant fails the test; its input is kept in WORK/crashes
# (replay it with ZAPZORRO_FUZZ_TRACE=1 rules_fuzz FILE to see every step).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/found ${WORK}/crashes)
# With four cores or more, one fuzzing process per core, up to eight, sharing their
# finds; below that the restarts of fork mode cost more than a second process gains.
cmake_host_system_information(RESULT cores QUERY NUMBER_OF_LOGICAL_CORES)
if(cores GREATER 8)
  set(cores 8)
endif()
set(fork "")
if(cores GREATER_EQUAL 4)
  set(fork -fork=${cores})
else()
  set(cores 1)
endif()
execute_process(
  # Fork mode would pass over hangs and running out of memory; here they fail the test.
  COMMAND ${FUZZER} ${fork} -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2048 -ignore_timeouts=0 -ignore_ooms=0
          -artifact_prefix=${WORK}/crashes/ ${WORK}/found ${CORPUS}
  RESULT_VARIABLE result
  ERROR_FILE ${WORK}/fuzz.log)
file(STRINGS ${WORK}/fuzz.log progress REGEX "^(#[0-9]+: cov:|Done [0-9]+ runs)")
list(LENGTH progress reports)
if(reports GREATER 0)
  list(GET progress -1 last)
  message(STATUS "${cores} fuzzing process(es) for ${SECONDS} s: ${last}")
endif()
if(NOT result EQUAL 0)
  file(READ ${WORK}/fuzz.log log)
  message(FATAL_ERROR "${log}\nThe fuzzer stopped with ${result}; the input is in ${WORK}/crashes")
endif()
