# Writes the console's page, style sheet and script into one C++ source as string constants,
# so that the server carries them and nothing has to be installed beside it.
#   cmake -DDIR=<server/console> -DOUT=<file.cpp> -P embed.cmake
set(text "// Made by server/console/embed.cmake from the files beside it.\n#include <string>\n\n")
string(APPEND text "namespace lumora::server::console_assets {\n\n")
foreach(pair "html;console.html" "css;console.css" "js;console.js" "edit_js;console_edit.js")
  list(GET pair 0 name)
  list(GET pair 1 file)
  file(READ "${DIR}/${file}" body)
  string(FIND "${body}" ")lumora_console\"" clash)
  if(NOT clash EQUAL -1)
    message(FATAL_ERROR "${file} holds the raw string's closing delimiter")
  endif()
  string(APPEND text "extern const std::string ${name};\n")
  string(APPEND text "const std::string ${name} = R\"lumora_console(${body})lumora_console\";\n\n")
endforeach()
string(APPEND text "}  // namespace lumora::server::console_assets\n")
file(WRITE "${OUT}" "${text}")
