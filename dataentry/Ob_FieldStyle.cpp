/*
 * Applies one data-bound control's stored field properties from the table settings: size,
 * background, read-only and hidden state (also per station), hint, font and colour.
 * DB_SetFieldStyle reads the properties once through ReadFieldProperties, applies the common
 * parts, then branches by control type. Mask edits get border, mask, value list and label caption;
 * memos get scroll bars and perhaps their group box title; check boxes get caption and side; combo
 * boxes get the INPUTDEFAULTS entries. A missing control, field or settings file is traced as an
 * error and leaves the control unchanged.
 */
#include "dataentry/Ob_FieldStyle.h"

#include "core/Ob_Colors.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldCaption.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "platform/dataset/Field.h"

#include <QGroupBox>

namespace {

const QString kSender = QStringLiteral("DB_SetFieldStyle");

// A blank name or one ParseColorName rejects gives no colour, so callers leave the palette as it
// is.
std::optional<QColor> colorOf(const QString &name)
{
    if (name.trimmed().isEmpty())
        return std::nullopt;
    const std::optional<TRgb> rgb = ParseColorName(name);
    return rgb ? std::optional<QColor>(QColor::fromRgba(*rgb)) : std::nullopt;
}

// Default style first, field properties on top: name and size override only when set. Bold and
// italic start off, the style's flags are applied unless plain (check boxes), then the field's own
// flags.
void applyFont(QWidget *control, const TObFieldProperties &p, const tDefaultStyle &style, bool plain)
{
    QFont font = control->font();
    if (!style.fontName.isEmpty())
        font.setFamily(style.fontName);
    if (style.fontSize > 0)
        font.setPointSize(style.fontSize);
    bool bold = false, italic = false;
    if (!plain)
        ApplyFontStyle(style.fontStyle, bold, italic);
    ApplyFontStyle(p.fontStyle, bold, italic);
    font.setBold(bold);
    font.setItalic(italic);
    if (!p.fontName.isEmpty())
        font.setFamily(p.fontName);
    if (p.fontSize > 0)
        font.setPointSize(p.fontSize);
    control->setFont(font);
    // Both Text and WindowText are set, so input text and label-like text take the colour.
    if (const std::optional<QColor> color = colorOf(p.fontColor)) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Text, *color);
        palette.setColor(QPalette::WindowText, *color);
        control->setPalette(palette);
    }
}

void applyBorder(QLineEdit *edit, int borderStyle)
{
    // 1: flat with a one-pixel line; 0 and 2 keep the platform's frame.
    edit->setStyleSheet(borderStyle == 1 ? QStringLiteral("QLineEdit { border: 1px solid #8a8a8a; padding: 1px; }")
                                         : QString());
}

void styleMaskEdit(TXDbMaskEdit *edit, const orvo::db::Field &field, const TObFieldProperties &p,
                   tOb_MemIniFile &settings, const tDefaultStyle &style, int language)
{
    applyBorder(edit, style.borderStyle);
    QPalette palette = edit->palette();
    // Read-only fields are disabled by the caller, so the disabled colours decide how they look.
    palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Disabled, QPalette::Text, Qt::gray);
    edit->setPalette(palette);
    QString mask = p.pictureMask;
    const TMaskKind kind = TPictureMask::KindOf(field.kind());
    // Only text fields fit their mask to the field size; other kinds keep the mask as written.
    if (kind == TMaskKind::Text && field.size() > 0)
        mask = FitPictureMask(mask, field.size());
    if (field.kind() == orvo::db::FieldKind::Currency)
        mask = WithCurrencySymbol(mask, TMaskSymbols::program().currency);
    edit->setPictureMask(TPictureMask(mask, kind));
    // With no mask, the field size alone limits the input length.
    if (mask.isEmpty() && kind == TMaskKind::Text && field.size() > 0)
        edit->setMaxLength(field.size());
    // The value list comes from the INPUTDEFAULTS section under the field's name, as for combo
    // boxes below.
    const TInputDefaults values =
        ParseInputDefaults(settings.ReadString(QStringLiteral("INPUTDEFAULTS"), field.name(), QString()));
    edit->setValueList(values.entries, values.defaultIndex);
    edit->SetLabelCaption(GetFieldCaption(&field, language, true, QStringLiteral(":")));
    edit->firstField = p.firstField;
    edit->lastField = p.lastField;
    edit->activeColor = colorOf(style.activeColor).value_or(QColor());
    // A larger font without an explicit height grows the edit to at least its size hint, e.g.
    // style height 21 and hint 26 give 26.
    if (p.fontSize > style.fontSize && p.height <= 0)
        edit->setFixedHeight(qMax(style.height, edit->sizeHint().height()));
    // Loaded last, after mask and value list are in place.
    edit->loadFromField();
}

} // namespace

void DB_SetFieldStyle(QWidget *control, tOb_MemIniFile *tableSettings, const tDefaultStyle &style, int language)
{
    if (!control) {
        Trace(QStringLiteral(": Control not assigned"), kSender, TRACE_ERROR);
        return;
    }
    IDBControl *db = AsDBControl(control);
    const orvo::db::Field *field = db ? db->field() : nullptr;
    // A control that is not a data control has no field and ends here too, so db is non-null
    // below.
    if (!field || !tableSettings) {
        Trace(control->objectName() + QStringLiteral(" DBField.Field not assigned (") + (db ? db->dataField() : QString())
                  + QStringLiteral(")"),
              kSender, TRACE_ERROR);
        return;
    }
    const TObFieldProperties p = ReadFieldProperties(*tableSettings, field->name(), language);
    auto *memo = qobject_cast<TDBMemo *>(control);
    // An explicit height wins; without one, memos keep their own height and every other control
    // gets the style's height.
    if (p.height > 0)
        control->setFixedHeight(p.height);
    else if (!memo)
        control->setFixedHeight(style.height);
    if (p.width > 0)
        control->setFixedWidth(p.width);
    if (const std::optional<QColor> color = colorOf(p.color)) {
        QPalette palette = control->palette();
        palette.setColor(QPalette::Base, *color);
        control->setPalette(palette);
    }
    // lockedByProperties records that the lock came from the properties, not from other disabling.
    const bool readOnly = p.readOnly || IsStationListed(p.readOnlyStations);
    db->lockedByProperties = readOnly;
    control->setEnabled(!readOnly);
    if (!p.visible || IsStationListed(p.invisibleStations)) {
        control->hide();
        if (auto *edit = qobject_cast<TXDbMaskEdit *>(control); edit && edit->label())
            edit->label()->hide(); // no caption in front of nothing
    }
    if (!p.hint.isEmpty())
        control->setToolTip(Items(p.hint, QStringLiteral(",")).join('\n'));
    control->setToolTipDuration(-1);
    applyFont(control, p, style, qobject_cast<TDBCheckBox *>(control) != nullptr);

    if (auto *edit = qobject_cast<TXDbMaskEdit *>(control)) {
        styleMaskEdit(edit, *field, p, *tableSettings, style, language);
    } else if (memo) {
        memo->setVerticalScrollBarPolicy(p.memoScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        memo->setHorizontalScrollBarPolicy(p.memoScrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        if (style.borderStyle != 0)
            memo->setFrameShadow(QFrame::Plain);
        auto *group = qobject_cast<QGroupBox *>(memo->parentWidget());
        // The caption becomes the group's title only when the group holds fewer than three direct
        // child widgets, the memo included.
        if (group && group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).size() < 3)
            group->setTitle(GetFieldCaption(field, language, false, QString()));
    } else if (auto *box = qobject_cast<TDBCheckBox *>(control)) {
        box->setText(GetFieldCaption(field, language, true, QStringLiteral(":")));
        // RightToLeft puts the caption on the left of the box.
        box->setLayoutDirection(p.captionLeft ? Qt::RightToLeft : Qt::LeftToRight);
    } else if (auto *combo = qobject_cast<TDBComboBox *>(control)) {
        // Cleared first, so repeated styling does not add the entries twice.
        combo->clear();
        combo->addItems(ParseInputDefaults(tableSettings->ReadString(QStringLiteral("INPUTDEFAULTS"), field->name(),
                                                                     QString()))
                            .entries);
        combo->loadFromField();
    }
}
