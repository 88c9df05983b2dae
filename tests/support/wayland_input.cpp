// A pointer and a keyboard for a Wayland compositor that has none (a
// headless sway): wlroots' virtual pointer and virtual keyboard, driven by
// commands read one per line from standard input, so that a shell test can
// press, drag and type as a user would:
//   move X Y    the pointer to X, Y in output pixels
//   press       the left button down
//   release     the left button up
//   click       press and release
//   key CODE... keys by their evdev codes, pressed in order and released
//               in reverse, so "key 29 33" is Ctrl+F
// Each command is answered with "ok" once the compositor has handled it.
// Usage: wayland-input WIDTH HEIGHT (the output's size in pixels).
// Exit status 3 when the compositor offers no virtual pointer or keyboard.
#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwlr_virtual_pointer_manager_v1* pointers = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  Globals* globals = static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
    globals->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
    globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
  }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

// Event times in milliseconds, as real devices stamp them: the toolkit
// tells a double-click from two clicks by them.
uint32_t Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// A virtual keyboard reads its key codes through a keymap it must send
// first: the given one, in a sealed-off file.
bool SendKeymap(zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap) {
  char* text = keymap ? xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1) : nullptr;
  bool sent = false;
  if (text) {
    const size_t size = std::strlen(text) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd >= 0 && write(fd, text, size) == static_cast<ssize_t>(size)) {
      zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                     static_cast<uint32_t>(size));
      sent = true;
    }
    if (fd >= 0) close(fd);
    std::free(text);
  }
  return sent;
}

// The compositor takes a virtual keyboard's modifiers as the keyboard
// states them, not from its keys: each key goes with the state after it.
void SendKey(zwp_virtual_keyboard_v1* keyboard, xkb_state* state, uint32_t code, bool down) {
  zwp_virtual_keyboard_v1_key(
      keyboard, Now(), code, down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
  // xkb numbers keys 8 above evdev.
  xkb_state_update_key(state, code + 8, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  zwp_virtual_keyboard_v1_modifiers(keyboard,
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_DEPRESSED),
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LATCHED),
                                    xkb_state_serialize_mods(state, XKB_STATE_MODS_LOCKED),
                                    xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const uint32_t width = static_cast<uint32_t>(std::atoi(argv[1]));
  const uint32_t height = static_cast<uint32_t>(std::atoi(argv[2]));
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "wayland-input: no Wayland display\n");
    return 2;
  }
  Globals globals;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.pointers || !globals.keyboards || !globals.seat) {
    std::fprintf(stderr, "wayland-input: the compositor offers no virtual pointer or keyboard\n");
    return 3;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
  // The default keymap: evdev rules, US layout.
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  xkb_keymap* keymap =
      context ? xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  xkb_state* state = keymap ? xkb_state_new(keymap) : nullptr;
  if (!state || !SendKeymap(keyboard, keymap)) {
    std::fprintf(stderr, "wayland-input: no keymap could be made\n");
    return 2;
  }
  wl_display_roundtrip(display);

  const auto button = [&](bool down) {
    zwlr_virtual_pointer_v1_button(
        pointer, Now(), BTN_LEFT,
        down ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
    zwlr_virtual_pointer_v1_frame(pointer);
  };
  std::string line;
  while (std::getline(std::cin, line)) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "move") {
      uint32_t x = 0;
      uint32_t y = 0;
      if (!(words >> x >> y) || x >= width || y >= height) {
        std::fprintf(stderr, "wayland-input: not a point on the output: %s\n", line.c_str());
        return 2;
      }
      zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
      zwlr_virtual_pointer_v1_frame(pointer);
    } else if (command == "press" || command == "release") {
      button(command == "press");
    } else if (command == "click") {
      button(true);
      // Apart by a little, as a finger's press and release are.
      wl_display_roundtrip(display);
      usleep(20000);
      button(false);
    } else if (command == "key") {
      std::vector<uint32_t> codes;
      for (uint32_t code = 0; words >> code;) codes.push_back(code);
      if (codes.empty() || !words.eof()) {
        std::fprintf(stderr, "wayland-input: not key codes: %s\n", line.c_str());
        return 2;
      }
      for (uint32_t code : codes) {
        SendKey(keyboard, state, code, true);
        wl_display_roundtrip(display);
        usleep(20000);
      }
      for (auto code = codes.rbegin(); code != codes.rend(); ++code) {
        SendKey(keyboard, state, *code, false);
        wl_display_roundtrip(display);
      }
    } else {
      std::fprintf(stderr, "wayland-input: unknown command: %s\n", line.c_str());
      return 2;
    }
    if (wl_display_roundtrip(display) < 0) {
      std::fprintf(stderr, "wayland-input: the compositor closed the connection\n");
      return 2;
    }
    std::cout << "ok" << std::endl;
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  xkb_state_unref(state);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  zwlr_virtual_pointer_v1_destroy(pointer);
  zwp_virtual_keyboard_manager_v1_destroy(globals.keyboards);
  zwlr_virtual_pointer_manager_v1_destroy(globals.pointers);
  wl_seat_destroy(globals.seat);
  wl_registry_destroy(registry);
  wl_display_roundtrip(display);
  wl_display_disconnect(display);
  return 0;
}
