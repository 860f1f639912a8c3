# Runs one scenario through the real program:
#   cmake -DPROGRAM=<quillmarsh> -DSCRIPT=<file.scn> -DWORK=<dir> -P run_scenario.cmake
# WORK is wiped first and becomes the run's --data-dir. Header comments in the
# scenario say what the run must do:
#   # expect-exit: N        the exit code (default 0)
#   # expect-output: TEXT   some output line contains TEXT (one comment per line)
#   # args: ARGS            more options for the program (e.g. --scene 1); with
#                           --autoplay the program runs without the script
# The test fails, showing the whole output, when any of them does not hold.

foreach(var PROGRAM SCRIPT WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_scenario.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

# Read the scenario line by line. Semicolons and square brackets would be
# taken as list syntax, so they travel encoded until a line is used.
file(READ "${SCRIPT}" source)
string(REPLACE ";" "<semicolon>" source "${source}")
string(REPLACE "[" "<open>" source "${source}")
string(REPLACE "]" "<close>" source "${source}")
string(REPLACE "\r" "" source "${source}")
string(REPLACE "\n" ";" lines "${source}")

set(expected_exit 0)
set(expected_outputs "")
set(extra_args "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#[ \t]*expect-exit:[ \t]*([0-9]+)[ \t]*$")
    set(expected_exit "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#[ \t]*expect-output:[ \t]?(.*)$")
    list(APPEND expected_outputs "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^#[ \t]*args:[ \t]*(.*)$")
    separate_arguments(more UNIX_COMMAND "${CMAKE_MATCH_1}")
    list(APPEND extra_args ${more})
  elseif(line MATCHES "^#[ \t]*expect-")
    message(FATAL_ERROR "${SCRIPT}: unknown header comment: ${line}")
  endif()
endforeach()

# A run that plays a level on its own (--autoplay) takes no script: the
# scenario is then its header comments.
set(script_args --script "${SCRIPT}")
list(FIND extra_args "--autoplay" autoplay_at)
if(NOT autoplay_at EQUAL -1)
  set(script_args "")
endif()

execute_process(
  COMMAND "${PROGRAM}" ${script_args} --data-dir "${WORK}" ${extra_args}
  RESULT_VARIABLE exit_code
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output)

set(problems "")
if(NOT exit_code STREQUAL expected_exit)
  string(APPEND problems "exit code ${exit_code}, expected ${expected_exit}\n")
endif()
foreach(text IN LISTS expected_outputs)
  string(REPLACE "<semicolon>" ";" text "${text}")
  string(REPLACE "<open>" "[" text "${text}")
  string(REPLACE "<close>" "]" text "${text}")
  string(FIND "${output}" "${text}" at)
  if(at EQUAL -1)
    string(APPEND problems "no output line contains: ${text}\n")
  endif()
endforeach()

if(problems)
  # A plain message keeps the output as the program printed it.
  message("--- output of quillmarsh ---\n${output}--- end of output ---")
  message(FATAL_ERROR "scenario ${SCRIPT} failed:\n${problems}")
endif()
message(STATUS "scenario ${SCRIPT}: exit ${exit_code} as expected")
