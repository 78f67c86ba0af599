# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the cases of one test program that need file permissions to bind the process, and passes
# only when every one of them ran and passed.
#   cmake -D PROGRAM=<test program> -D CASES=<pattern>[:<pattern>...] [-D SETPRIV=<setpriv>]
#         -P unprivileged_run.cmake
# As root the program starts without CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, dropped from the
# bounding and inheritable sets so that no later exec gets them back: the folders the cases lock
# then stop it as they stop an author. Anyone else runs the program as they are.
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
set(command ${PROGRAM})
if(uid STREQUAL "0")
  if(NOT SETPRIV)
    message(FATAL_ERROR "running as root, and without setpriv the cases could not give up root's "
                        "rights: install util-linux")
  endif()
  set(rights -dac_override,-dac_read_search)
  set(command ${SETPRIV} --bounding-set=${rights} --inh-caps=${rights} ${PROGRAM})
endif()

list(JOIN command " " shown)
message("${shown} --gtest_filter=${CASES}")
execute_process(COMMAND ${command} --gtest_filter=${CASES}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output
                ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "the cases ended with status ${status}")
endif()

# Each pattern must have a case of its own that passed: a renamed row or a filter typing error
# would otherwise select nothing, and an empty gtest run passes.
string(REPLACE ":" ";" patterns "${CASES}")
set(missing)
set(ran 0)
foreach(pattern IN LISTS patterns)
  string(REGEX REPLACE "([][.+^$(){}|\\\\])" "\\\\\\1" expression "${pattern}")
  string(REPLACE "*" "[^\n]*" expression "${expression}")
  string(REPLACE "?" "[^\n]" expression "${expression}")
  string(REGEX MATCHALL "\n\\[       OK \\] ${expression} \\([0-9]+ ms\\)" passed "\n${output}")
  list(LENGTH passed count)
  if(count EQUAL 0)
    list(APPEND missing "${pattern}")
  endif()
  math(EXPR ran "${ran} + ${count}")
endforeach()
if(missing)
  list(JOIN missing "\n  " missing)
  message(FATAL_ERROR "no case ran and passed for:\n  ${missing}")
endif()
message("cases that ran and passed without root's rights: ${ran}")
