# SPDX-FileCopyrightText: 2026 The Pelmora developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# pelmora_batch_sources(<target> <size>): compiles a library's sources <size> at a time, each
# batch a generated file that includes them in the order the library lists them. CMake's own
# unity build does the same, but names each source by its absolute path, so that a copy of the
# tree elsewhere (the front door's clone) finds none of its compiles in ccache; here a source is
# named from the top of the tree, which every compile has on its include path.
function(pelmora_batch_sources target size)
  get_target_property(directory ${target} SOURCE_DIR)
  get_target_property(binary_directory ${target} BINARY_DIR)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  list(LENGTH sources count)
  if(count LESS 2)
    return()
  endif()
  set(batches)
  set(content "")
  set(filled 0)
  set(done 0)
  foreach(source IN LISTS sources)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${directory} OUTPUT_VARIABLE absolute)
    cmake_path(RELATIVE_PATH absolute BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE named)
    set_source_files_properties(${absolute} DIRECTORY ${directory} PROPERTIES HEADER_FILE_ONLY ON)
    string(APPEND content "#include \"${named}\"\n")
    math(EXPR filled "${filled} + 1")
    math(EXPR done "${done} + 1")
    if(filled EQUAL size OR done EQUAL count)
      list(LENGTH batches index)
      set(batch ${binary_directory}/batches/${target}_${index}.cpp)
      # Written only when it changes, so that a new configure recompiles nothing.
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
      list(APPEND batches ${batch})
      set(content "")
      set(filled 0)
    endif()
  endforeach()
  target_sources(${target} PRIVATE ${batches})
endfunction()

# pelmora_batch_libraries(<folder> <size>): the same for every static library made in <folder>
# and the folders under it, but for the tests', fuzz targets' and benchmarks' own.
function(pelmora_batch_libraries dir size)
  cmake_path(RELATIVE_PATH dir BASE_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE named)
  if(named MATCHES "^(tests|fuzz|bench)(/|$)")
    return()
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      pelmora_batch_sources(${target} ${size})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    pelmora_batch_libraries(${subdir} ${size})
  endforeach()
endfunction()
