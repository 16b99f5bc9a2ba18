#include "core/reply.h"

#include "core/json.h"
#include "fpu/fpu.h"

namespace webcore {

std::string Json(const std::optional<TMessage>& message)
{
    if (!message)
        return "null";
    return "{\"caption\": " + Quoted(message->caption) + ", \"kind\": " + Quoted(message->kind)
        + ", \"text\": " + Quoted(message->text) + "}";
}

std::string Json(const TReply& reply)
{
    std::string json = "{\"writes\": [";
    for (std::size_t i = 0; i < reply.writes.size(); ++i) {
        const TReply::TWrite& write = reply.writes[i];
        if (i > 0)
            json += ", ";
        json += '[' + Quoted(write.field) + ", " + Quoted(write.text) + ", " + Quoted(write.exact)
            + ']';
    }
    json += "], \"message\": " + Json(reply.message);
    json += ", \"focus\": " + (reply.focus.empty() ? std::string("null") : Quoted(reply.focus));
    json += '}';
    return json;
}

std::optional<TMessage> Report(std::exception_ptr failure)
{
    const auto error = [](const fpu::Exception& failure) {
        return TMessage { kCaption, "error", fpu::ReportText(failure) };
    };
    try {
        std::rethrow_exception(failure);
    } catch (const fpu::EAbort&) {
        return std::nullopt;
    } catch (const fpu::Exception& failure) {
        return error(failure);
    } catch (const std::exception& failure) {
        return error(fpu::Exception(failure.what()));
    } catch (...) {
        return error(fpu::Exception("Unbekannter Fehler"));
    }
}

}  // namespace webcore
