// How a room of the core writes its messages: each once, as a row
// `X(name, "text")` of a list macro, from which `KAIRO_MESSAGE_TABLE(LIST)`
// declares, in the namespace where it stands, `enum class Message` of the
// names and `text_of`, the wording. Code names a message by its `Message`,
// and only `text_of` reads the wording, so that a message can be told by
// what it is rather than by its text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kairo/base/static_text.h"

#define KAIRO_MESSAGE_NAME(name, text) name,
#define KAIRO_MESSAGE_TEXT(name, text) text,

#define KAIRO_MESSAGE_TABLE(LIST)                                             \
    enum class Message : std::uint8_t { LIST(KAIRO_MESSAGE_NAME) };           \
    inline constexpr StaticText message_texts[] = {LIST(KAIRO_MESSAGE_TEXT)}; \
    constexpr StaticText text_of(Message message) noexcept { return message_texts[static_cast<std::size_t>(message)]; }
