/* The bridge between the proc-macro crate and the core: one C call per macro
 * invocation, with the tokens in a flat little-endian buffer each way.
 *
 * The Rust side reads the KAIRO_WIRE_* definitions below out of this file at
 * build time, so this header is the one place the format is written down.
 *
 * Input (Rust to core): u32 tree count, then per top-level tree a kind byte
 * and its payload. The span of tree i is referred to by its index i.
 *   GROUP:   u8 delimiter, u32 length, the compiler's text form of the group
 *   IDENT:   u32 length, text
 *   PUNCT:   u8 char, u8 spacing
 *   LITERAL: u32 length, source text
 * Groups with delimiters are never opened, so the input is flat. An invisible
 * group, in which a macro_rules! fragment such as `$x:literal` or `$x:expr`
 * arrives, is not sent at all: its trees are, in its place and at any depth,
 * each with its own span. So the input holds no DELIMITER_NONE group, and
 * the core reads a forwarded literal as the tokens the user wrote. To a core
 * compiled with KAIRO_HELP_NOTES, one byte per tree follows the trees: 1
 * where the tree ends where the next one starts in the source, else 0.
 *
 * Output (core to Rust): u8 status. With STATUS_PANIC, a u32 length and the
 * panic message follow. With STATUS_TOKENS, operations follow up to the end
 * of the buffer. STATUS_HELP, which only a core compiled with
 * KAIRO_HELP_NOTES answers, is STATUS_TOKENS for a compile error with a help
 * note, which comes before the operations: u32 length and UTF-8 text, the
 * start and end span references of the range it points at, then u8 1 when
 * it points inside the literal at the start span, followed by u32 begin and
 * u32 end, byte offsets into the literal's text, or u8 0. The operations
 * lay out groups in pre-order (a group's trees lie between its BEGIN and
 * END). Every tree except END carries a span reference: a span kind byte,
 * followed by a u32 input index for the three input kinds.
 *   GROUP_BEGIN: u8 delimiter, span
 *   GROUP_END
 *   IDENT:       span, u32 length, text
 *   PUNCT:       u8 char, u8 spacing, span
 *   INTEGER:     span, i64 value (an unsuffixed integer literal)
 *   STRING:      span, u32 length, UTF-8 content (a string literal)
 *   BYTE_STRING: span, u32 length, content (a byte-string literal)
 */
#ifndef KAIRO_WIRE_H
#define KAIRO_WIRE_H

/* A C header, so the C forms of the standard headers. */
#include <stddef.h> /* NOLINT(modernize-deprecated-headers) */
#include <stdint.h> /* NOLINT(modernize-deprecated-headers) */

/* Macro ids, in the order of the registration table. */
#define KAIRO_WIRE_MACRO_DATE 0
#define KAIRO_WIRE_MACRO_DATETIME 1
#define KAIRO_WIRE_MACRO_UTC_DATETIME 2
#define KAIRO_WIRE_MACRO_OFFSET 3
#define KAIRO_WIRE_MACRO_TIME 4
#define KAIRO_WIRE_MACRO_TIMESTAMP 5
#define KAIRO_WIRE_MACRO_FORMAT_DESCRIPTION 6

/* Input tree kinds. */
#define KAIRO_WIRE_GROUP 0
#define KAIRO_WIRE_IDENT 1
#define KAIRO_WIRE_PUNCT 2
#define KAIRO_WIRE_LITERAL 3

#define KAIRO_WIRE_DELIMITER_PARENTHESIS 0
#define KAIRO_WIRE_DELIMITER_BRACE 1
#define KAIRO_WIRE_DELIMITER_BRACKET 2
#define KAIRO_WIRE_DELIMITER_NONE 3

#define KAIRO_WIRE_SPACING_JOINT 0
#define KAIRO_WIRE_SPACING_ALONE 1

#define KAIRO_WIRE_STATUS_TOKENS 0
#define KAIRO_WIRE_STATUS_PANIC 1
#define KAIRO_WIRE_STATUS_HELP 2

/* Output operations. */
#define KAIRO_WIRE_OP_GROUP_BEGIN 0
#define KAIRO_WIRE_OP_GROUP_END 1
#define KAIRO_WIRE_OP_IDENT 2
#define KAIRO_WIRE_OP_PUNCT 3
#define KAIRO_WIRE_OP_INTEGER 4
#define KAIRO_WIRE_OP_STRING 5
#define KAIRO_WIRE_OP_BYTE_STRING 6

/* Span references. */
#define KAIRO_WIRE_SPAN_CALL_SITE 0
#define KAIRO_WIRE_SPAN_MIXED_SITE 1
#define KAIRO_WIRE_SPAN_INPUT 2
#define KAIRO_WIRE_SPAN_INPUT_START 3
#define KAIRO_WIRE_SPAN_INPUT_END 4

#ifdef __cplusplus
extern "C" {
#endif

/* The answer: `len` bytes at `data`, which lie in the room the caller lent
 * or, when they outgrew it, in the block `heap` that the core allocated (null
 * otherwise). The caller hands it back to kairo_release in either case. */
typedef struct kairo_output {
    uint8_t* data;
    size_t len;
    uint8_t* heap;
} kairo_output;

/* Runs one invocation of a macro, writing the answer into the `room_len` bytes at
 * `room` (which may be null with 0) while it fits. Never throws: every
 * outcome, a panic included, is encoded in *out, except running out of
 * memory, which leaves `data` null. */
void kairo_run_macro(uint8_t macro_id, const uint8_t* input, size_t input_len, uint8_t* room, size_t room_len,
                     kairo_output* out);

void kairo_release(kairo_output* out);

#ifdef __cplusplus
}
#endif

#endif
