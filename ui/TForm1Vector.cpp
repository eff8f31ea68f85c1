#include <QGuiApplication>

#include "form/WindowOps.h"
#include "ui/TBusyWork.h"
#include "ui/TForm1.h"
#include "ui/TFunctionProperties.h"
#include "ui/TPropertiesDialog.h"
#include "ui/TVectorDialog.h"

namespace tavrel {

void TForm1::FromVectorClick() {
    if (VectorWindow) {
        VectorWindow->raise();
        VectorWindow->activateWindow();
        return;
    }
    VectorWindow = new TVectorDialog(this);
    VectorWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(VectorWindow, &TVectorDialog::FunctionChosen, this,
            [this](const analysis::TFunctionInput& function, const QString& given) {
                std::optional<TFunctionProperties> properties;
                {
                    TBusyCursor busy;
                    properties = FunctionProperties(function, given);
                }
                if (PropertiesWindow) PropertiesWindow->close();
                PropertiesWindow = new TPropertiesDialog(std::move(*properties), this);
                PropertiesWindow->setAttribute(Qt::WA_DeleteOnClose);
                PropertiesWindow->SaveDialog = SolutionSaveDialog;
                PropertiesWindow->ShowError = [this](const QString& error) {
                    MessageBox(error, windowTitle(), MB_ICONERROR);
                };
                PropertiesWindow->BusyCursorAfterMs = BusyCursorAfterMs;
                PropertiesWindow->ProgressAfterMs = ProgressAfterMs;
                PropertiesWindow->show();
                PropertiesWindow->raise();
                PropertiesWindow->activateWindow();
            });
    VectorWindow->open();
}

}  // namespace tavrel
