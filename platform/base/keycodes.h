// The key codes the game, its settings and the backends name: Windows' virtual-key codes, which
// every backend reports keys in and the settings file stores.
#pragma once

constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;
constexpr int VK_RETURN = 0x0D;
constexpr int VK_SHIFT = 0x10;
constexpr int VK_CONTROL = 0x11;
constexpr int VK_MENU = 0x12; // Alt
constexpr int VK_ESCAPE = 0x1B;
constexpr int VK_SPACE = 0x20;
constexpr int VK_LEFT = 0x25;
constexpr int VK_UP = 0x26;
constexpr int VK_RIGHT = 0x27;
constexpr int VK_DOWN = 0x28;
constexpr int VK_DELETE = 0x2E;
constexpr int VK_F1 = 0x70; // F2 to F12 follow in order
constexpr int VK_F2 = VK_F1 + 1;
constexpr int VK_F3 = VK_F1 + 2;
constexpr int VK_F4 = VK_F1 + 3;
constexpr int VK_F5 = VK_F1 + 4;
constexpr int VK_F6 = VK_F1 + 5;
constexpr int VK_F7 = VK_F1 + 6;
constexpr int VK_F8 = VK_F1 + 7;
constexpr int VK_F9 = VK_F1 + 8;
constexpr int VK_F10 = VK_F1 + 9;
constexpr int VK_F11 = VK_F1 + 10;
constexpr int VK_F12 = VK_F1 + 11;
static_assert(VK_F12 == 0x7B);
constexpr int VK_LSHIFT = 0xA0; // the left Shift key, set beside VK_SHIFT
