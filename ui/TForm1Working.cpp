// The grid's menu items that show the working: the parts' columns, a worked
// row, going to a row and comparing with a second expression.

#include "engine/Cp1251.h"
#include "ui/TForm1.h"
#include "ui/TLogEdit.h"
#include "ui/TTableGrid.h"

namespace tavrel {

std::shared_ptr<const TFormula> TForm1::FormulaOfField() const {
    const QByteArray utf8 = LogEdit->Text().toUtf8();
    std::string text;
    TCodecError error;
    if (!Utf8ToCp1251(std::string_view(utf8.constData(), size_t(utf8.size())), text, error))
        return nullptr;
    auto formula = ReadFormula(State, text);
    if (!formula) return nullptr;
    return std::make_shared<const TFormula>(std::move(*formula));
}

void TForm1::CompareClick() {}

void TForm1::StepColumnsClick(bool checked) { Grid1->SetStepsShown(checked); }

void TForm1::WorkedRowClick() {}

void TForm1::GoToRowClick() {}

}  // namespace tavrel
