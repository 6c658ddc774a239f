/*
 * Runs keyFromDom over a table of browser key names and compares the engine codes it gives.
 */
#include <gtest/gtest.h>

#include "engine/platform/dom_keys.h"

using namespace pc;

// The browser's key names arrive as the same codes the desktop's keys do.
TEST(DomKeys, BrowserKeyNamesMapLikeTheDesktopKeys) {
    struct Case {
        const char* key;
        KeyCode code;
    };
    // Upper and lower case letters share one code, so holding Shift does not change which key is
    // reported. Names without an engine key give Other instead of failing.
    const Case cases[] = {
        {"Escape", KeyCode::Back},   {"Backspace", KeyCode::Back}, {"BrowserBack", KeyCode::Back},
        {"a", keyFromChar('a')},     {"A", keyFromChar('a')},      {"7", keyFromChar('7')},
        {"/", keyFromChar('/')},     {" ", KeyCode::Space},        {"Enter", KeyCode::Enter},
        {"Tab", KeyCode::Tab},       {"ArrowUp", KeyCode::Up},     {"ArrowRight", KeyCode::Right},
        {"PageDown", KeyCode::PageDown}, {"F1", KeyCode::F1},      {"F12", KeyCode::F12},
        {"Shift", KeyCode::Shift},   {"Control", KeyCode::Ctrl},   {"ContextMenu", KeyCode::Menu},
        {"\xC3\xA9", KeyCode::Other}, {"Unidentified", KeyCode::Other}, {"", KeyCode::Other},
    };
    // The quotes make a blank or empty name visible in a failure message.
    for (const Case& c : cases) EXPECT_EQ(keyFromDom(c.key), c.code) << "'" << c.key << "'";
}
