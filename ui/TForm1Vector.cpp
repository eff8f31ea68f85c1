/*
 * Opens one values dialog per window, or brings an open one forward. When a function is chosen
 * there, its properties are worked out under a busy cursor and passed to ShowProperties in the
 * current notation.
 */
#include <QGuiApplication>

#include "form/WindowOps.h"
#include "ui/TBusyWork.h"
#include "ui/TForm1.h"
#include "ui/TFunctionProperties.h"
#include "ui/TNotationSetting.h"
#include "ui/TVectorDialog.h"

namespace tavrel {

void TForm1::FromVectorClick() {
    if (BroughtToFront(VectorWindow)) return;
    VectorWindow = new TVectorDialog(this);
    VectorWindow->setAttribute(Qt::WA_DeleteOnClose);
    connect(VectorWindow, &TVectorDialog::FunctionChosen, this,
            [this](const analysis::TFunctionInput& function, const QString& given) {
                std::optional<TFunctionProperties> properties;
                {
                    // The busy cursor lives only in this block, so it is gone before the
                    // properties are shown.
                    TBusyCursor busy;
                    properties = FunctionProperties(function, given, Notation->Value());
                }
                ShowProperties(std::move(*properties));
            });
    VectorWindow->open();
}

}  // namespace tavrel
