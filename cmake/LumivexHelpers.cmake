# Builds a library from every .cpp under the given folders (relative to the current source dir);
# a library with no sources yet is an interface library, so the tree configures while it grows.
function(lumivex_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
endfunction()

# One GoogleTest executable from every .cpp under a tests folder, registered with CTest, run headless.
function(lumivex_test_suite name dir)
  cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    DISCOVERY_TIMEOUT 60)
endfunction()

# Compile options of the pixel and filter kernels under src/runtime, set in the directory that builds them.
function(lumivex_kernel_options)
  set(runtime "${PROJECT_SOURCE_DIR}/src/runtime")
  # The pixel and filter kernels are hot loops that gain from full vectorisation.
  file(GLOB_RECURSE kernels CONFIGURE_DEPENDS "${runtime}/pixels/*.cpp" "${runtime}/filters/*.cpp")
  # So are the mask and gradient-fill rows of the drawing code.
  list(APPEND kernels "${runtime}/draw/AlphaMask.cpp" "${runtime}/draw/GraphicsPaint.cpp")
  # Their eight-lane vectors never cross a call that another build could make, so the AVX calling-convention
  # note does not apply.
  set_source_files_properties(${kernels} PROPERTIES COMPILE_OPTIONS "-O3;-Wno-psabi")
  # Gradient rows take a square root per pixel; with neither errno nor traps to keep they run several pixels
  # per instruction, with the same results.
  set_source_files_properties("${runtime}/draw/GradientRows.cpp"
    PROPERTIES COMPILE_OPTIONS "-O3;-fno-math-errno;-fno-trapping-math")
  # The wide blend rows are built for 256-bit vectors and called only where the processor has them.
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64")
    set_source_files_properties("${runtime}/pixels/BlendRowsWide.cpp" PROPERTIES COMPILE_OPTIONS "-O3;-mavx2")
    set_source_files_properties("${runtime}/pixels/BlendRows.cpp"
      PROPERTIES COMPILE_DEFINITIONS "LUMIVEX_WIDE_BLEND_ROWS")
  endif()
endfunction()
