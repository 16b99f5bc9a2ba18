#include <QApplication>

#include "mainwindow/TForm1.h"
#include "shell/shell.h"

int main(int argc, char* argv[])
{
    shell::InitRunTime();
    QApplication app(argc, argv);
    shell::InitApplication(app);
    TForm1 form;
    Form1 = &form;
    form.show();
    return app.exec();
}
