# mirthwick_unity_by_folder(<target> <base-dir> <max-per-group>)
#
# Compiles the target's sources as unity groups: the sources of one folder
# under <base-dir> (sources outside it count as one folder) are split into
# groups of at most <max-per-group>, and each group is one translation unit.
# Most of a test source's compile time is GoogleTest's and the engine's
# headers and their inline code; a group pays for them once. Groups never mix
# folders, so the helpers a folder's tests share under one name (a fixture, a
# `using` of a support class) meet only their own folder's.
function(mirthwick_unity_by_folder target base max)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(folders)
  foreach(s ${sources})
    get_source_file_property(skip ${s} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT s MATCHES "\\.(cpp|cc|cxx)$" OR skip)
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE abs)
    cmake_path(IS_PREFIX base ${abs} NORMALIZE inside)
    if(inside)
      file(RELATIVE_PATH rel ${base} ${abs})
      cmake_path(GET rel PARENT_PATH folder)
    else()
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${abs})
      cmake_path(GET rel PARENT_PATH folder)
    endif()
    string(MAKE_C_IDENTIFIER "g_${folder}" key)
    if(NOT key IN_LIST folders)
      list(APPEND folders ${key})
      set(members_${key})
    endif()
    list(APPEND members_${key} ${abs})
  endforeach()
  foreach(key ${folders})
    # Even groups: a folder of 20 at most 8 a group is 7 + 7 + 6, not 8 + 8 + 4.
    list(LENGTH members_${key} n)
    math(EXPR groups "(${n} + ${max} - 1) / ${max}")
    set(i 0)
    foreach(s ${members_${key}})
      math(EXPR g "${i} * ${groups} / ${n}")
      set_property(SOURCE ${s} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${key}_${g}")
      math(EXPR i "${i} + 1")
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # GCC flags a type from an anonymous namespace used as a base or member when
  # the namespace is not in the main file, because in a header it would be a
  # different type in each includer. A unity group includes its sources, so
  # every test fixture in a source's anonymous namespace would be flagged.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()
