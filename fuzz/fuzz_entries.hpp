#pragma once
// One entry per loader family, shared by the libFuzzer targets and the regression test that
// replays the kept inputs in the normal test build. Each takes arbitrary bytes, runs them through
// the loader the game uses, and aborts (with a message on stderr) when a loader's own promise
// breaks: a writer's output that does not read back, or a refusal without a reason.
#include <cstddef>
#include <cstdint>
#include <string_view>

class FuzzEntries {
  public:
    // First byte picks the catalogue ('0' unit, '1' enemy, '2' level, '3' skill; any byte works,
    // modulo 4); the rest is the document.
    static void Catalogues(const uint8_t* data, size_t size);
    // First byte picks the kind ('0' template, '1' scene, '2' animation clip; modulo 3); the rest
    // is the file. Templates and scenes are built into a scratch world without running any hook,
    // nested templates coming from the shipped resources, as the start-up content check does.
    static void Content(const uint8_t* data, size_t size);
    // The preference store's text form.
    static void Store(const uint8_t* data, size_t size);
    // An input script.
    static void InputScript(const uint8_t* data, size_t size);

    // The entry of a fuzz target by its folder name ("catalogues", "content", "store",
    // "input_script"); null for an unknown name.
    using Entry = void (*)(const uint8_t*, size_t);
    static Entry ByName(std::string_view name);
};
