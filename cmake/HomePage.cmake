# The home page address (cache variable QUILLABY_HOME_PAGE): checked, and escaped for each file
# it is written into, so that no address can break one of them.
#   QUILLABY_HOME_PAGE_CXX       inside a C++ string literal
#   QUILLABY_HOME_PAGE_XML       as XML text
#   QUILLABY_SCREENSHOT_URL_XML  the screenshot published beside the home page, as XML text

# An http or https address with a host, in the characters that an address may hold unencoded;
# anything else (spaces, quotes, angle brackets, backslashes, letters beyond ASCII) must come
# percent-encoded.
set(_quillaby_address_characters "]A-Za-z0-9._~:/?#[@!$&'()*+,;=%-")
if(NOT QUILLABY_HOME_PAGE MATCHES "^https?://[^/?#]+"
   OR NOT QUILLABY_HOME_PAGE MATCHES "^[${_quillaby_address_characters}]+$"
   OR QUILLABY_HOME_PAGE MATCHES "%([^0-9A-Fa-f]|.[^0-9A-Fa-f]|.?$)")
    message(FATAL_ERROR "QUILLABY_HOME_PAGE must be an http or https address with a host, with "
                        "any space, quote, angle bracket, backslash or non-ASCII letter "
                        "percent-encoded; got '${QUILLABY_HOME_PAGE}'")
endif()

function(quillaby_xml_escape text out)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    string(REPLACE "'" "&apos;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(REPLACE "\\" "\\\\" QUILLABY_HOME_PAGE_CXX "${QUILLABY_HOME_PAGE}")
string(REPLACE "\"" "\\\"" QUILLABY_HOME_PAGE_CXX "${QUILLABY_HOME_PAGE_CXX}")
quillaby_xml_escape("${QUILLABY_HOME_PAGE}" QUILLABY_HOME_PAGE_XML)

# The screenshot is the file screenshot.png in the home page's folder: the address without its
# query and fragment, then the file name under its path.
string(REGEX REPLACE "[?#].*$" "" _quillaby_page "${QUILLABY_HOME_PAGE}")
string(REGEX REPLACE "/+$" "" _quillaby_page "${_quillaby_page}")
quillaby_xml_escape("${_quillaby_page}/screenshot.png" QUILLABY_SCREENSHOT_URL_XML)
