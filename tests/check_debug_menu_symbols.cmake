# cmake -DFILE=<library or program> -DEXPECT=present|absent -P check_debug_menu_symbols.cmake
# Looks for the debug menu's classes among the symbols of FILE.
execute_process(COMMAND nm -C "${FILE}" OUTPUT_VARIABLE symbols ERROR_VARIABLE errors RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "nm failed on ${FILE}: ${errors}")
endif()
string(REGEX MATCH "Korvane::(DebugMenu|DebugMenuBuildTime|DebugMenuPlatform|HUDFPS)::[^\n]*" found "${symbols}")
if(EXPECT STREQUAL "absent" AND found)
  message(FATAL_ERROR "${FILE} holds the debug menu: ${found}")
elseif(EXPECT STREQUAL "present" AND NOT found)
  message(FATAL_ERROR "${FILE} holds no debug menu symbol, so the check cannot tell")
endif()
message(STATUS "debug menu ${EXPECT} in ${FILE}")
