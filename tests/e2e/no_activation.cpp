// Preloaded into the program under test: drops its requests for the X input focus, so that
// its window is shown and never activated, as under a window manager that prevents focus
// stealing. Qt asks for the focus with xcb_set_input_focus when no window manager runs.
#include <cstdint>

extern "C" {

struct xcb_connection_t;
struct xcb_void_cookie_t {
    unsigned int sequence;
};

xcb_void_cookie_t xcb_set_input_focus(xcb_connection_t* /*connection*/, std::uint8_t /*revertTo*/,
                                      std::uint32_t /*focus*/, std::uint32_t /*time*/)
{
    return { 0 };
}

xcb_void_cookie_t xcb_set_input_focus_checked(xcb_connection_t* /*connection*/,
                                              std::uint8_t /*revertTo*/, std::uint32_t /*focus*/,
                                              std::uint32_t /*time*/)
{
    return { 0 };
}
}
