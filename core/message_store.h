#pragma once
// The message text store: numbered Big5 messages kept in blocks of the message file mesfile.nv7,
// read on demand into a two-block cache.

namespace nv7 {

// The zero-terminated Big5 text of message id, in one shared buffer that the next call
// overwrites (a caller that needs two messages at once copies the first). An id outside the
// edition's messages, or a message whose block cannot be read, gives an empty text.
const char* GetMessageText(int id);

// Forgets the cached blocks, as at program start (for a new game folder, and for tests).
void ResetMessageStore();

// How the store reports a block too large for its cache: a message box with no owner and an OK
// button. The display binds it at start-up; until then the text goes to stderr. Null restores
// that default.
using MessageStoreAlert = void (*)(const char* text, const char* caption);
void SetMessageStoreAlert(MessageStoreAlert alert);

}  // namespace nv7
