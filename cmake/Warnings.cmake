# Compiler warnings and sanitizers applied to every target of the project.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
                    -Wcast-align -Wunused -Woverloaded-virtual -Wnull-dereference
                    -Wimplicit-fallthrough)
if(QZ_WERROR)
  add_compile_options(-Werror)
endif()

if(QZ_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # GCC's tracking of where optimised variables live takes a tenth to a fifth of each compile here;
  # the sanitizers' reports need the line tables, which stay, as do the types and variables.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-var-tracking-assignments)
  endif()
  # Line tables only (after the build type's -g): the reports still name each frame's file, line and
  # inlined callers, and the compiles no longer write the types and variables for a debugger.
  add_compile_options(-g1)
endif()

# The test programs' own sources compile without optimisation: at -O2 under the sanitizers a test
# source takes two to three times as long, and the code under test is built as above all the same.
set(QZ_TEST_COMPILE_OPTIONS -O0)
