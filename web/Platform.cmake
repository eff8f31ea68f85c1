# Settings of the WebAssembly build, read before the libraries.

# A build that runs out of memory throws std::bad_alloc and the page says so,
# as the window does; without these, a throw would end the module.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The JSON library is headers alone, but its package lives among the
# machine's own headers, which the WebAssembly compiler must not see: the
# page gets a folder holding only the library's headers, behind the same
# target name the writers link.
set(TAVREL_JSON_HEADERS "/usr/include/nlohmann" CACHE PATH "The JSON library's header folder")
set(_json_root "${CMAKE_BINARY_DIR}/json-headers")
file(MAKE_DIRECTORY "${_json_root}")
file(CREATE_LINK "${TAVREL_JSON_HEADERS}" "${_json_root}/nlohmann" SYMBOLIC)
file(WRITE "${CMAKE_BINARY_DIR}/json-package/nlohmann_jsonConfig.cmake"
     "if(NOT TARGET nlohmann_json::nlohmann_json)\n"
     "  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)\n"
     "  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES\n"
     "    INTERFACE_INCLUDE_DIRECTORIES \"${_json_root}\")\n"
     "endif()\n")
set(nlohmann_json_DIR "${CMAKE_BINARY_DIR}/json-package" CACHE PATH "" FORCE)
