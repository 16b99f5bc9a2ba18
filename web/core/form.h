#pragma once

// The desktop window's handlers for the page: the same reads, computations
// and writes, in the same order, as TForm1::FormCreate, TForm1::Button_OKClick
// and the input field's change check (TFloatEdit), recorded in a TReply
// instead of shown. The state between events is the desktop's own:
// calc::Rechenwerte and exact::Punkte.

#include <array>
#include <optional>
#include <string_view>

#include "core/reply.h"

namespace webcore {

// The start-up example, written into every field.
TReply FormCreate();

// One click on OK with the texts of the nine input fields, A's coordinates
// first: each read strictly with the regional separator. A text that is no
// number, or one beyond the double range, ends the click at its read: that
// field takes the focus, and what was written before stays.
TReply Button_OKClick(const std::array<std::string_view, 9>& texts);

// After any change of an input field's text: the report of a number beyond
// the double range (the text stays as it is), else none.
std::optional<TMessage> FieldChanged(std::string_view text);

}  // namespace webcore
