# The build CI tests in (cmake -C .ci/checked.cmake): every warning an error, AddressSanitizer and
# UndefinedBehaviorSanitizer on, assertions kept. -O1 keeps the sanitizers' compile and run times
# moderate while the compiler still follows values far enough to give the warnings of an
# optimised build; line tables (-g1) are all a sanitizer's report needs. The unit tests' own
# sources are not optimised: with the sanitizers' checks in their long bodies they took twice as
# long to compile at -O1, and the code they test is optimised all the same.
set(CMAKE_BUILD_TYPE Checked CACHE STRING "Build type")
set(CMAKE_C_FLAGS_CHECKED "-O1 -g1" CACHE STRING "Flags of the checked build")
set(CMAKE_CXX_FLAGS_CHECKED "-O1 -g1" CACHE STRING "Flags of the checked build")
set(CMAKE_EXE_LINKER_FLAGS_CHECKED "" CACHE STRING "Linker flags of the checked build")
set(CMAKE_SHARED_LINKER_FLAGS_CHECKED "" CACHE STRING "Linker flags of the checked build")
set(NV7_TEST_COMPILE_OPTIONS "-O0" CACHE STRING "Extra compile options of the unit tests' sources")
set(NV7_SANITIZE ON CACHE BOOL "Build with the sanitizers")
set(NV7_WERROR ON CACHE BOOL "Treat warnings as errors")
