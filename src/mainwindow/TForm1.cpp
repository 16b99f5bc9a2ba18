#include "mainwindow/TForm1.h"

#include <QFont>

#include "shell/shell.h"

TForm1* Form1 = nullptr;

namespace {

// "MS Sans Serif" is not installed on Linux; Liberation Sans has the metrics
// of Arial, the nearest face, where fontconfig would pick the far wider
// DejaVu Sans.
void SubstituteFonts()
{
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

// The form stores its fonts in pixels, as the dynamic property pixelHeight of
// each widget that sets a font; a Designer font holds only points.
void ApplyPixelHeights(QWidget* form)
{
    QList<QWidget*> widgets = form->findChildren<QWidget*>();
    widgets.prepend(form);
    for (QWidget* widget : widgets) {
        const QVariant height = widget->property("pixelHeight");
        if (!height.isValid())
            continue;
        QFont font = widget->font();
        font.setPixelSize(height.toInt());
        widget->setFont(font);
    }
}

}  // namespace

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    Q_INIT_RESOURCE(resources);
    SubstituteFonts();
    setupUi(this);
    ApplyPixelHeights(this);
    move(200, 116);  // the form stores the size only
    // The close button has the focus when the window is first shown.
    BitBtn_Ende->setFocus();
    connect(Button_OK, &QPushButton::clicked, this,
        [this] { shell::Guarded([this] { Button_OKClick(); }); });
    shell::Guarded([this] { FormCreate(); });
}

bool TForm1::event(QEvent* event)
{
    // The outer size of the window is 799 x 608, frame included: once the
    // window system reports a frame, the client area gives way to it, but
    // never below the stored client size, which holds every control.
    const QSize frame = frameGeometry().size() - size();
    if (!FFrameFitted && isVisible() && !frame.isEmpty()) {
        FFrameFitted = true;
        resize((QSize(799, 608) - frame).expandedTo(QSize(783, 569)));
    }
    return QWidget::event(event);
}

void TForm1::FormCreate() { }

void TForm1::Button_OKClick() { }

void TForm1::SetErgebnis(calc::TErgebnisfeld feld, const std::string& text)
{
    using calc::TErgebnisfeld;
    QLineEdit* field = nullptr;
    switch (feld) {
    case TErgebnisfeld::konst:
        field = Edit_konst;
        break;
    case TErgebnisfeld::r:
        field = Edit_r;
        break;
    case TErgebnisfeld::rquadrat:
        field = Edit_rquadrat;
        break;
    case TErgebnisfeld::Zaehler:
        field = Edit_Zaehler;
        break;
    case TErgebnisfeld::Nenner:
        field = Edit_Nenner;
        break;
    case TErgebnisfeld::rmin:
        field = Edit_rmin;
        break;
    case TErgebnisfeld::dmin:
        field = Edit_dmin;
        break;
    case TErgebnisfeld::Flaeche:
        field = Edit_Flaeche;
        break;
    }
    field->setText(QString::fromStdString(text));
}

void TForm1::ShowInfo(const std::string& text)
{
    shell::ShowInfo(QString::fromStdString(text));
}
