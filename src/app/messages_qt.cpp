// The filter of Qt's messages.
#include "app/messages_qt.h"

#include <QString>
#include <QtGlobal>

namespace {

// The handler that was in place when the filter went in; filtrer passes every message it keeps on
// to it.
QtMessageHandler precedent = nullptr;

bool sansInteret(QtMsgType type, const QString& message) {
    return type == QtWarningMsg &&
           message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void filtrer(QtMsgType type, const QMessageLogContext& contexte, const QString& message) {
    if (sansInteret(type, message)) return;
    // A message that is not dropped goes on unchanged; with no earlier handler recorded, it is not
    // shown at all.
    if (precedent != nullptr) precedent(type, contexte, message);
}

}  // namespace

void FiltrerMessagesQt() {
    // Once an earlier handler is recorded, later calls return here, so filtrer is not installed in
    // front of itself.
    if (precedent != nullptr) return;
    precedent = qInstallMessageHandler(filtrer);
}
