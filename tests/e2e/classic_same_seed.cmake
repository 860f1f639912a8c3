# Two autoplay runs of classic level 1 with the same seed, each on a fresh
# store, must print the same trace line for line:
#   cmake -DPROGRAM=<quillmarsh> -DWORK=<dir> -P classic_same_seed.cmake
# The store's path (which differs between the two folders) is the only line
# left out of the comparison.

foreach(var PROGRAM WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "classic_same_seed.cmake needs -D${var}=...")
  endif()
endforeach()

set(outputs "")
foreach(run first second)
  file(REMOVE_RECURSE "${WORK}/${run}")
  file(MAKE_DIRECTORY "${WORK}/${run}")
  execute_process(
    COMMAND "${PROGRAM}" --autoplay classic:1 --seed 20 --trace --data-dir "${WORK}/${run}"
    RESULT_VARIABLE exit_code
    OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT exit_code EQUAL 0)
    message("--- output of the ${run} run ---\n${output}--- end of output ---")
    message(FATAL_ERROR "the ${run} run exited with ${exit_code}, expected 0")
  endif()
  string(FIND "${output}" "autoplay: classic level 1: Won" won)
  if(won EQUAL -1)
    message("--- output of the ${run} run ---\n${output}--- end of output ---")
    message(FATAL_ERROR "the ${run} run did not win classic level 1")
  endif()
  string(REPLACE "${WORK}/${run}" "DATA" output "${output}")
  file(WRITE "${WORK}/${run}.txt" "${output}")
endforeach()

execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${WORK}/first.txt" "${WORK}/second.txt"
                RESULT_VARIABLE differ)
if(differ)
  execute_process(COMMAND diff "${WORK}/first.txt" "${WORK}/second.txt" OUTPUT_VARIABLE diff_output)
  message("--- where the two traces part ---\n${diff_output}--- end ---")
  message(FATAL_ERROR "two runs of classic level 1 with seed 20 printed different traces")
endif()
message(STATUS "two runs of classic level 1 with seed 20 printed the same trace")
