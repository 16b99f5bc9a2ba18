#pragma once

// What one event of the page does to the window, as the desktop would do it:
// the texts written into the fields, in order, the message box shown after
// them, and the field that takes the focus.

#include <exception>
#include <optional>
#include <string>
#include <vector>

namespace webcore {

// The caption of the desktop's boxes for failures and information: its
// title, from its program file "abstand".
inline constexpr const char* kCaption = "abstand";

struct TMessage {
    std::string caption;
    std::string kind;  // "info" or "error"
    std::string text;
};

struct TReply {
    struct TWrite {
        std::string field;  // the object name of TForm1.ui
        std::string text;
        std::string exact;  // a result's exact value ("exakt: 102/107"), else empty
    };
    std::vector<TWrite> writes;
    std::optional<TMessage> message;
    std::string focus;  // the field that takes the focus, its text selected; empty for none
};

// {"caption": ..., "kind": ..., "text": ...}, or null.
std::string Json(const std::optional<TMessage>& message);
// {"writes": [[field, text, exact], ...], "message": ..., "focus": field or null}
std::string Json(const TReply& reply);

// The box the desktop shows for a failure that ends a handler
// (shell::Guarded): the message with fpu::ReportText's period; for anything
// that is no fpu::Exception the text it carries, or "Unbekannter Fehler";
// none for fpu::EAbort.
std::optional<TMessage> Report(std::exception_ptr failure);

}  // namespace webcore
