/*
 * Draws a function's Karnaugh map as one or more submaps, with the groups of a form outlined over
 * the cells and a legend of their terms below. The constructor turns the truth table and the free
 * rows into one character per table row. ShowForm replaces the groups, and SetNotation changes how
 * names and terms are written. Measure works out every size from the current font on each call,
 * and both sizeHint and paintEvent use it. Because nothing is cached, a change of font, notation
 * or groups needs only updateGeometry and update. The Sums flag decides both which values stand
 * out and how each term is written.
 */
#include "ui/TKarnaughView.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "engine/Bits.h"

namespace tavrel {

namespace {

// Names are the user's and may be long; the map shows this much of each.
constexpr int kNameChars = 12;

// A name of up to kNameChars characters is kept whole. A longer one keeps its first 11 characters
// plus '…', so it is still 12 wide; a 15-character name loses its last 4.
QString Shown(const QString& name) {
    return name.size() <= kNameChars ? name : name.left(kNameChars - 1) + u'…';
}

}  // namespace

// A submap, left to right: the row variables' names, the row labels, the
// cells; top to bottom: the title, the column variables' names, the column
// labels, the cells.
struct TKarnaughView::TMetrics {
    int Line = 0;  // a line of text
    int Pad = 0;
    int Cell = 0;
    // Widths of the two columns left of the grid: the row variables' names, then the row labels.
    int RowNamesW = 0, RowLabelsW = 0;
    int TitleH = 0;  // above each submap when there are several
    int MapW = 0, MapH = 0;
    int Gap = 0;  // between submaps
    // Top of the first legend line, one Pad below the lowest row of submaps.
    int LegendY = 0;
    // The whole picture, and what sizeHint reports.
    int Width = 0, Height = 0;

    // Submaps fill a grid MapCols wide, row by row. With MapCols 2, map 3 gives across 1 and down
    // 1, so it sits one MapW+Gap right of and one MapH+Gap below map 0.
    QPoint MapOrigin(const analysis::TKarnaughLayout& layout, int map) const {
        const int across = map % layout.MapCols, down = map / layout.MapCols;
        return {Pad + across * (MapW + Gap), Pad + down * (MapH + Gap)};
    }
    // The top-left corner of the cell area of a submap.
    QPoint CellsOrigin(const analysis::TKarnaughLayout& layout, int map) const {
        // The cells sit past both left columns, and below the title and two lines for the column
        // names and column labels.
        return MapOrigin(layout, map) + QPoint(RowNamesW + RowLabelsW, TitleH + 2 * Line);
    }
};

// MapLayout is fixed here from the variable count. Names and Values stay as built, and only the
// groups change later.
TKarnaughView::TKarnaughView(const analysis::TFunction& function,
                             std::vector<analysis::TCube> groups, QWidget* parent,
                             const TBitWords& free)
    : QWidget(parent),
      MapLayout(analysis::KarnaughLayout(function.n)),
      GroupCubes(std::move(groups)) {
    setObjectName(QStringLiteral("KarnaughView"));
    for (const std::string& name : function.names) Names << QString::fromStdString(name);
    // Clamping keeps the shift within the layout's limit, so Values holds at most 2^kMaxVars
    // entries. Empty bits leave Values empty.
    const uint32_t rows = uint32_t{1}
                          << std::clamp(function.n, 0, analysis::TKarnaughLayout::kMaxVars);
    for (uint32_t row = 0; row < rows && !function.bits.empty(); ++row) {
        // The free bit is tested first, so a free row shows '-' whatever its value bit says.
        Values.push_back(BitAt(free, row) ? '-' : BitAt(function.bits, row) ? '1' : '0');
    }
    // The widget fills itself with the palette's Base colour before each paint, so paintEvent
    // draws only the map.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

void TKarnaughView::ShowForm(const std::vector<analysis::TCube>& terms, bool sums) {
    Sums = sums;
    GroupCubes.clear();
    // A sum is 0 where each of its literals is false.
    for (analysis::TCube term : terms)
        GroupCubes.push_back(sums ? analysis::TCube{term.care, ~term.value & term.care} : term);
    // The legend's width and height depend on the number of groups and their text, so the size
    // hint changes.
    updateGeometry();
    update();
}

QColor TKarnaughView::GroupColour(int group) {
    // Told apart by hue and by lightness, so neighbours differ also to a
    // reader who does not see every hue.
    static const QColor colours[] = {
        QColor(0xd6, 0x27, 0x28), QColor(0x1f, 0x5f, 0xb4), QColor(0x2c, 0x9a, 0x2c),
        QColor(0xe0, 0x7b, 0x00), QColor(0x8e, 0x44, 0xad), QColor(0x17, 0xa2, 0xb8),
        QColor(0x8c, 0x56, 0x4b), QColor(0xd6, 0x3a, 0xa0),
    };
    // Colours repeat after eight: group 8 gets group 0's colour.
    return colours[group % int(std::size(colours))];
}

// A group's term: the product that is 1 on its cells, or the sum that is 0
// on them.
QString TKarnaughView::TermText(analysis::TCube cube) const {
    QStringList literals;
    for (int v = 1; v <= MapLayout.Vars; ++v) {
        // Variable v (from 1) is bit Vars−v, so the first name is the most significant bit; with 3
        // variables v=1 is bit 4.
        const uint32_t bit = uint32_t{1} << (MapLayout.Vars - v);
        if (!(cube.care & bit)) continue;
        // A product writes a variable plainly where its value bit is 1. A sum's stored cube
        // describes its zero cells, so it is written plainly where the bit is 0. With care 0b11
        // and value 0b01 for a sum, this gives "A OR NOT B".
        literals << ((cube.value & bit) == (Sums ? 0u : bit) ? QString() : QStringLiteral("NOT ")) +
                        Names.value(v - 1);
    }
    // A cube with no care bits is a constant: TRUE for a product, FALSE for a sum.
    const QString text =
        literals.isEmpty() ? (Sums ? QStringLiteral("FALSE") : QStringLiteral("TRUE"))
                           : literals.join(Sums ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    // The term is built in words and only then rewritten in the chosen notation.
    return QString::fromStdString(writers::InNotation(text.toStdString(), Notation));
}

void TKarnaughView::SetNotation(writers::TNotation notation) {
    Notation = notation;
    updateGeometry();
    // Names and terms change width with the notation, so the widget is resized to its new hint at
    // once.
    adjustSize();
    update();
}

QString TKarnaughView::NameText(int v) const {
    return QString::fromStdString(writers::InNotation(Names.value(v).toStdString(), Notation));
}

// The first MapVars variables pick the submap from the map index's bits, most significant first:
// with 2 of them, map 2 is titled "A = 1, B = 0".
QString TKarnaughView::MapTitle(int map) const {
    QStringList parts;
    for (int v = 1; v <= MapLayout.MapVars; ++v)
        parts << QStringLiteral("%1 = %2")
                     .arg(Shown(NameText(v - 1)))
                     .arg((map >> (MapLayout.MapVars - v)) & 1);
    return parts.join(QStringLiteral(", "));
}

// Everything is recomputed from the current font on each call.
TKarnaughView::TMetrics TKarnaughView::Measure() const {
    const QFontMetrics fm = fontMetrics();
    TMetrics m;
    m.Line = fm.height();
    m.Pad = std::max(4, m.Line / 2);
    // Room for a digit and for four nested outlines on each side of it.
    m.Cell = std::max(m.Line * 5 / 2, fm.horizontalAdvance(QStringLiteral("000")) + 2 * m.Pad);
    m.RowNamesW = fm.horizontalAdvance(AxisNames(MapLayout.MapVars, MapLayout.RowVars)) + m.Pad;
    m.RowLabelsW = fm.horizontalAdvance(QStringLiteral("00")) + m.Pad;
    // The title row exists only when there is more than one submap.
    m.TitleH = MapLayout.Maps > 1 ? m.Line + m.Pad / 2 : 0;
    // A submap is as wide as the larger of its grid and its column names, widened again below to
    // fit the longest title.
    m.MapW = std::max(m.RowNamesW + m.RowLabelsW + MapLayout.Cols * m.Cell,
                      m.RowNamesW + m.RowLabelsW +
                          fm.horizontalAdvance(
                              AxisNames(MapLayout.MapVars + MapLayout.RowVars, MapLayout.ColVars)));
    for (int map = 0; map < MapLayout.Maps; ++map)
        m.MapW = std::max(m.MapW, fm.horizontalAdvance(MapTitle(map)));
    m.MapH = m.TitleH + 2 * m.Line + MapLayout.Rows * m.Cell;
    m.Gap = 2 * m.Line;
    // Integer division gives the number of submap rows. With 4 maps and MapCols 2, down is 2, and
    // LegendY is Pad + 2·MapH + Gap + Pad.
    const int down = MapLayout.Maps / MapLayout.MapCols;
    m.LegendY = m.Pad + down * m.MapH + (down - 1) * m.Gap + m.Pad;
    int legendW = 0;
    for (const analysis::TCube& cube : GroupCubes)
        legendW = std::max(legendW, m.Line * 2 + fm.horizontalAdvance(TermText(cube)));
    // The picture is as wide as the larger of the row of submaps and the legend, plus Pad on each
    // side.
    m.Width =
        2 * m.Pad + std::max(MapLayout.MapCols * m.MapW + (MapLayout.MapCols - 1) * m.Gap, legendW);
    // One text line per group, then the bottom Pad.
    m.Height = m.LegendY + int(GroupCubes.size()) * m.Line + m.Pad;
    return m;
}

// Row names start right after the map variables, and column names after the row variables. Each
// name is shortened, and the names are joined with spaces.
QString TKarnaughView::AxisNames(int first, int count) const {
    QStringList list;
    for (int v = first; v < first + count; ++v) list << Shown(NameText(v));
    return list.join(u' ');
}

QSize TKarnaughView::sizeHint() const {
    const TMetrics m = Measure();
    return {m.Width, m.Height};
}

void TKarnaughView::changeEvent(QEvent* event) {
    // Only the size hint needs telling, because the next paint measures again.
    if (event->type() == QEvent::FontChange) updateGeometry();
    QWidget::changeEvent(event);
}

void TKarnaughView::paintEvent(QPaintEvent*) {
    // With no variables there is no grid to draw.
    if (MapLayout.Vars == 0) return;
    const TMetrics m = Measure();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::Text);
    QColor faint = text;
    // Grid lines and the values no group gathers are drawn in the text colour at 45% opacity.
    faint.setAlphaF(0.45f);
    QFont bold = font();
    bold.setBold(true);
    // The values are what the reader scans for; they get a larger face.
    QFont one = bold, zero = font();
    // Values are drawn 6/5 of a text line high, never under 8 pixels.
    for (QFont* f : {&one, &zero}) f->setPixelSize(std::max(8, m.Line * 6 / 5));
    const QString rowNames = AxisNames(MapLayout.MapVars, MapLayout.RowVars);
    const QString colNames = AxisNames(MapLayout.MapVars + MapLayout.RowVars, MapLayout.ColVars);

    for (int map = 0; map < MapLayout.Maps; ++map) {
        const QPoint origin = m.MapOrigin(MapLayout, map);
        const QPoint cells = m.CellsOrigin(MapLayout, map);
        const int gridW = MapLayout.Cols * m.Cell, gridH = MapLayout.Rows * m.Cell;
        painter.setPen(text);
        if (m.TitleH) {
            painter.setFont(bold);
            painter.drawText(QRect(origin.x(), origin.y(), m.MapW, m.Line),
                             Qt::AlignLeft | Qt::AlignVCenter, MapTitle(map));
            painter.setFont(font());
        }
        // Column names go two lines above the cells. TextDontClip lets names wider than the grid
        // run past it.
        painter.drawText(QRect(cells.x(), cells.y() - 2 * m.Line, gridW, m.Line),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, colNames);
        painter.drawText(QRect(origin.x(), cells.y(), m.RowNamesW, gridH),
                         Qt::AlignLeft | Qt::AlignVCenter, rowNames);
        // Column labels go one line above the cells. The row labels below are right-aligned, half
        // a Pad short of the grid.
        for (int c = 0; c < MapLayout.Cols; ++c)
            painter.drawText(QRect(cells.x() + c * m.Cell, cells.y() - m.Line, m.Cell, m.Line),
                             Qt::AlignHCenter | Qt::AlignVCenter,
                             QString::fromStdString(analysis::KarnaughAxisLabel(
                                 MapLayout.ColVars, MapLayout.ColBitsAt(c))));
        for (int r = 0; r < MapLayout.Rows; ++r)
            painter.drawText(QRect(cells.x() - m.RowLabelsW, cells.y() + r * m.Cell,
                                   m.RowLabelsW - m.Pad / 2, m.Cell),
                             Qt::AlignRight | Qt::AlignVCenter,
                             QString::fromStdString(analysis::KarnaughAxisLabel(
                                 MapLayout.RowVars, MapLayout.RowBitsAt(r))));

        const QRect area(cells, QSize(MapLayout.Cols * m.Cell, MapLayout.Rows * m.Cell));
        painter.setPen(QPen(faint, 1));
        // Rows+1 and Cols+1 lines close the grid. The +1 on right() and bottom() reaches the last
        // pixel, because QRect::right() is left+width−1.
        for (int r = 0; r <= MapLayout.Rows; ++r)
            painter.drawLine(area.left(), area.top() + r * m.Cell, area.right() + 1,
                             area.top() + r * m.Cell);
        for (int c = 0; c <= MapLayout.Cols; ++c)
            painter.drawLine(area.left() + c * m.Cell, area.top(), area.left() + c * m.Cell,
                             area.bottom() + 1);
        painter.setPen(QPen(text, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        for (int r = 0; r < MapLayout.Rows; ++r)
            for (int c = 0; c < MapLayout.Cols; ++c) {
                // RowAt maps a cell of this submap to its truth-table row in Values.
                const char value = Values[MapLayout.RowAt(map, r, c)];
                // The values the groups gather stand out: the ones of a ДНФ,
                // the zeros of a КНФ.
                const bool gathered = value == (Sums ? '0' : '1');
                painter.setFont(gathered ? one : zero);
                painter.setPen(gathered ? text : faint);
                painter.drawText(
                    QRect(area.left() + c * m.Cell, area.top() + r * m.Cell, m.Cell, m.Cell),
                    Qt::AlignCenter, QString(QChar::fromLatin1(value)));
            }
        painter.setFont(font());

        // A piece that goes on past an edge is drawn past it and clipped
        // there, which leaves its outline open on that side.
        painter.save();
        // The clip reaches one pixel past the area, so outlines along the right and bottom edges
        // are not cut.
        painter.setClipRect(area.adjusted(0, 0, 1, 1));
        // The outline width grows with the font, never under 2 pixels.
        const qreal pen = std::max(2.0, m.Line / 7.0);
        for (size_t g = 0; g < GroupCubes.size(); ++g) {
            QColor colour = GroupColour(int(g));
            // Insets cycle through 1 to 4 pen widths, so up to four groups on one cell stay apart;
            // this is the room Cell leaves. With pen 2, group 5 is inset 4.
            const qreal inset = pen + (g % 4) * pen;
            for (const analysis::TKarnaughRect& piece :
                 analysis::KarnaughPieces(MapLayout, GroupCubes[g])) {
                // A group may have pieces in several submaps; only this submap's are drawn here.
                if (piece.Map != map) continue;
                QRectF rect(area.left() + piece.Col * m.Cell, area.top() + piece.Row * m.Cell,
                            piece.Cols * m.Cell, piece.Rows * m.Cell);
                // An open side is pushed a whole cell past the edge, so its rounded corner and
                // border fall outside the clip.
                rect.adjust(piece.OpenLeft ? -m.Cell : inset, piece.OpenTop ? -m.Cell : inset,
                            piece.OpenRight ? m.Cell : -inset, piece.OpenBottom ? m.Cell : -inset);
                QColor fill = colour;
                // A fill of 28 out of 255 keeps the values readable where several groups overlap.
                fill.setAlpha(28);
                painter.setPen(QPen(colour, pen));
                painter.setBrush(fill);
                painter.drawRoundedRect(rect, m.Cell / 4.0, m.Cell / 4.0);
            }
        }
        // Restoring drops the clip, pen and brush before the next submap's labels are drawn.
        painter.restore();
    }

    // The legend names each group's term in the expression language.
    for (size_t g = 0; g < GroupCubes.size(); ++g) {
        // The legend lists the groups in the order of their outlines, so each line shares its
        // group's colour.
        const int y = m.LegendY + int(g) * m.Line;
        // The swatch is half a line high and centred in its line.
        const QRectF swatch(m.Pad + 1, y + m.Line / 4.0, m.Line, m.Line / 2.0);
        QColor fill = GroupColour(int(g));
        fill.setAlpha(28);
        painter.setPen(QPen(GroupColour(int(g)), 2));
        painter.setBrush(fill);
        painter.drawRoundedRect(swatch, m.Line / 6.0, m.Line / 6.0);
        painter.setPen(text);
        // The term starts 1.5 lines right of Pad, past the swatch.
        painter.drawText(QRect(m.Pad + m.Line * 3 / 2, y, m.Width, m.Line),
                         Qt::AlignLeft | Qt::AlignVCenter, TermText(GroupCubes[g]));
    }
}

}  // namespace tavrel
