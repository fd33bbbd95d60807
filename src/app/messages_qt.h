// Qt's messages on a machine without a display. Qt notes on standard error that it falls back on
// a runtime folder of its own when XDG_RUNTIME_DIR is not set; the fallback works and the note
// is no concern of the user's, so it is dropped. Every other message goes through as before.
#pragma once

// Installs the filter in front of the current message handler; call it before the application
// object is created.
void FiltrerMessagesQt();
