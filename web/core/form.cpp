#include "core/form.h"

#include <tuple>
#include <utility>

#include "calc/calc.h"
#include "exact/exact.h"
#include "fpu/fpu.h"
#include "numtext/numtext.h"

namespace webcore {

namespace {

// The result fields, in the order of calc::TErgebnisfeld.
constexpr const char* kErgebnisfelder[] = { "Edit_konst", "Edit_r", "Edit_rquadrat", "Edit_Zaehler",
    "Edit_Nenner", "Edit_rmin", "Edit_dmin", "Edit_Flaeche" };

double Difference(double minuend, double subtrahend)
{
    return fpu::Store(fpu::Extended(minuend) - subtrahend);
}

// The window as one handler sees it: every write goes into the reply.
class TFenster final : public calc::TErgebnisanzeige {
public:
    explicit TFenster(TReply& reply)
        : FReply(reply)
    {
    }

    void Show(const char* field, double value)
    {
        FReply.writes.push_back({ field, numtext::FormatNumber(value), {} });
    }

    // A field's whole text, read strictly: the value stored and the exact
    // value typed. A failing read focuses the field.
    std::pair<double, exact::TDezimal> Read(const char* field, std::string_view text)
    {
        try {
            const double value = fpu::Store(numtext::ParseNumber(text));
            return { value, exact::ReadExact(text) };
        } catch (const fpu::Exception&) {
            FReply.focus = field;
            throw;
        }
    }

    // Computes the results, each written with its exact value.
    void Berechne(const exact::TPunkte& punkte)
    {
        FExakt = exact::Zeilen(exact::Berechne(punkte));
        calc::Berechne(*this);
    }

private:
    void SetErgebnis(calc::TErgebnisfeld feld, const std::string& text) override
    {
        const int i = static_cast<int>(feld);
        FReply.writes.push_back({ kErgebnisfelder[i], text, FExakt[i] });
    }
    void ShowInfo(const std::string& text) override
    {
        FReply.message = TMessage { kCaption, "info", text };
    }

    TReply& FReply;
    std::array<std::string, 8> FExakt;
};

// Runs a handler as shell::Guarded does: a failure ends it where it happens
// and is reported after what it wrote.
template <typename Handler> TReply Guarded(Handler&& handler)
{
    TReply reply;
    try {
        TFenster fenster(reply);
        handler(fenster);
    } catch (...) {
        reply.message = Report(std::current_exception());
    }
    return reply;
}

}  // namespace

TReply FormCreate()
{
    return Guarded([](TFenster& fenster) {
        exact::Beispiel();
        const calc::TRechenwerte& w = calc::Rechenwerte;
        const exact::TPunkte& p = exact::Punkte;

        fenster.Show("FloatEdit_ax", w.ax);
        fenster.Show("FloatEdit_ay", w.ay);
        fenster.Show("FloatEdit_az", w.az);
        fenster.Show("FloatEdit_bx", w.bx);
        fenster.Show("FloatEdit_by", w.by);
        fenster.Show("FloatEdit_bz", w.bz);
        fenster.Show("FloatEdit_cx", w.cx);
        fenster.Show("FloatEdit_cy", w.cy);
        fenster.Show("FloatEdit_cz", w.cz);

        fenster.Show("Edit_ax", w.ax);
        fenster.Show("Edit_ay", w.ay);
        fenster.Show("Edit_az", w.az);
        fenster.Show("Edit_ux", w.ux);
        fenster.Show("Edit_uy", w.uy);
        fenster.Show("Edit_uz", w.uz);

        fenster.Berechne(p);
    });
}

TReply Button_OKClick(const std::array<std::string_view, 9>& texts)
{
    return Guarded([&texts](TFenster& fenster) {
        calc::TRechenwerte& w = calc::Rechenwerte;
        exact::TPunkte& p = exact::Punkte;
        std::tie(w.ax, p.ax) = fenster.Read("FloatEdit_ax", texts[0]);
        w.ux = Difference(w.bx, w.ax);
        fenster.Show("Edit_ax", w.ax);
        fenster.Show("Edit_ux", w.ux);
        std::tie(w.ay, p.ay) = fenster.Read("FloatEdit_ay", texts[1]);
        w.uy = Difference(w.by, w.ay);
        fenster.Show("Edit_ay", w.ay);
        fenster.Show("Edit_uy", w.uy);
        std::tie(w.az, p.az) = fenster.Read("FloatEdit_az", texts[2]);
        w.uz = Difference(w.bz, w.az);
        fenster.Show("Edit_az", w.az);
        fenster.Show("Edit_uz", w.uz);

        std::tie(w.bx, p.bx) = fenster.Read("FloatEdit_bx", texts[3]);
        w.ux = Difference(w.bx, w.ax);
        fenster.Show("Edit_ux", w.ux);
        std::tie(w.by, p.by) = fenster.Read("FloatEdit_by", texts[4]);
        w.uy = Difference(w.by, w.ay);
        fenster.Show("Edit_uy", w.uy);
        std::tie(w.bz, p.bz) = fenster.Read("FloatEdit_bz", texts[5]);
        w.uz = Difference(w.bz, w.az);
        fenster.Show("Edit_uz", w.uz);

        std::tie(w.cx, p.cx) = fenster.Read("FloatEdit_cx", texts[6]);
        std::tie(w.cy, p.cy) = fenster.Read("FloatEdit_cy", texts[7]);
        std::tie(w.cz, p.cz) = fenster.Read("FloatEdit_cz", texts[8]);

        fenster.Berechne(p);
    });
}

std::optional<TMessage> FieldChanged(std::string_view text)
{
    try {
        numtext::ReadField(text);
        return std::nullopt;
    } catch (...) {
        return Report(std::current_exception());
    }
}

}  // namespace webcore
