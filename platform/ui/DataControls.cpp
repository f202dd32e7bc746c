/*
 * Ties Qt input widgets to single fields of a db::Query through a FieldLink that each widget owns.
 * Query signals reach FieldLink::refresh, which runs the widget's own callback to load the field's
 * value. User input goes the other way through FieldLink::write, which puts a browsing query into
 * edit state before setting the field. Because a write can itself set off a refresh, the widgets
 * must tell user changes from loaded ones, by a modified flag, by comparing values or by signals
 * that only user action emits.
 */
#include "platform/ui/DataControls.h"

#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/ui/Guard.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>
#include <QVBoxLayout>

namespace korva::ui {

using db::DataSetState;

// The control becomes the QObject parent, which write() later hands to runGuarded. The link is
// also a member of that control, so it is destroyed before the control's QObject base and leaves
// the child list in time not to be deleted twice.
FieldLink::FieldLink(QWidget* control, std::function<void()> refresh)
    : QObject(control), refresh_(std::move(refresh)) {}

// Can be called again to move the link to another query or field; a null query leaves the control
// showing no value.
void FieldLink::bind(db::Query* query, const QString& fieldName) {
    // Without this, the previous query would go on refreshing the control, and binding the same
    // query twice would double every refresh.
    if (query_)
        disconnect(query_, nullptr, this, nullptr);
    query_ = query;
    fieldName_ = fieldName;
    if (query_) {
        connect(query_, &db::Query::currentChanged, this, [this] { refresh(); });
        connect(query_, &db::Query::resetDone, this, [this] { refresh(); });
        connect(query_, &db::Query::stateChanged, this, [this] { refresh(); });
        // Changes to other rows are ignored, since the control shows only the current record.
        connect(query_, &db::Query::rowChanged, this, [this](int row) {
            if (query_ && row == query_->recNo())
                refresh();
        });
    }
    refresh();
}

db::Field* FieldLink::field() const {
    if (!query_ || !query_->isActive())
        return nullptr;
    return query_->findField(fieldName_);
}

// Null has several causes here: no query, a closed query, an unknown field, an empty result or a
// field that is itself null.
QVariant FieldLink::value() const {
    db::Field* f = field();
    return f && !query_->isEmpty() ? f->value() : QVariant();
}

bool FieldLink::editable() const {
    db::Field* f = field();
    return f && !f->readOnly();
}

bool FieldLink::startEdit() {
    if (!editable())
        return false;
    // In any state but Browse, the query is taken as already accepting values and edit() is not
    // called again. An empty result has no record to edit, so it is refused.
    if (query_->state() == DataSetState::Browse) {
        if (query_->isEmpty())
            return false;
        query_->edit();
    }
    return true;
}

void FieldLink::write(const QVariant& value) {
    runGuarded(parent(), [&] {
        if (!startEdit())
            return;
        db::Field* f = field();
        // An equal value is not set again, though startEdit() has already put the query into edit
        // state by then.
        if (f->value() != value)
            f->setValue(value);
    });
}

// The flag stops a refresh from starting inside another one, and lets a control recognise changes
// that its own callback makes.
void FieldLink::refresh() {
    if (refreshing_)
        return;
    refreshing_ = true;
    refresh_();
    refreshing_ = false;
}

// DbEdit

DbEdit::DbEdit(QWidget* parent)
    : QLineEdit(parent), link_(this, [this] {
          db::Field* f = link_.field();
          setText(f && !link_.query()->isEmpty() ? f->asString() : QString());
          modified_ = false;
      }) {
    // QLineEdit emits textEdited for typing but not for setText, so loading a value does not mark
    // the text as modified.
    connect(this, &QLineEdit::textEdited, this, [this] { modified_ = true; });
    connect(this, &QLineEdit::returnPressed, this, [this] { commit(); });
}

void DbEdit::commit() {
    if (!modified_)
        return;
    modified_ = false;
    // text() is copied before write() runs, so a refresh set off by entering edit state cannot
    // replace the typed value on its way to the field.
    link_.write(text());
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && modified_) {
        // The refresh also clears modified_, so a second Escape falls through to the base class.
        link_.refresh();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    // Committing comes first so that onExit finds the field already written. After Return has
    // committed the text, this call does nothing.
    commit();
    QLineEdit::focusOutEvent(event);
    if (onExit)
        runGuarded(this, onExit);
}

// DbMemo

DbMemo::DbMemo(QWidget* parent)
    : QPlainTextEdit(parent), link_(this, [this] {
          db::Field* f = link_.field();
          setPlainText(f && !link_.query()->isEmpty() ? f->asString() : QString());
          modified_ = false;
      }) {
    // Unlike textEdited, textChanged also fires for setPlainText, so changes made during a refresh
    // have to be filtered out.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!link_.refreshing())
            modified_ = true;
    });
}

void DbMemo::commit() {
    if (!modified_)
        return;
    modified_ = false;
    link_.write(toPlainText());
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    commit();
    QPlainTextEdit::focusOutEvent(event);
}

// DbDateEdit

DbDateEdit::DbDateEdit(QWidget* parent)
    : QDateEdit(parent), link_(this, [this] { setDateValue(link_.value()); }) {
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    // The day before the minimum stands for "no date".
    setMinimumDate(QDate(1899, 12, 30));
    // Qt shows this text in place of the minimum date, which makes the "no date" value look blank.
    setSpecialValueText(QStringLiteral(" "));
    setDate(minimumDate());
    connect(this, &QDateEdit::editingFinished, this, [this] {
        // editingFinished also arrives when nothing was changed, and writing then would put the
        // query into edit state for no reason. A null field and a blank edit both give an invalid
        // QDate, so they compare equal.
        if (link_.value().toDate() != dateValue().toDate())
            link_.write(dateValue());
    });
}

QVariant DbDateEdit::dateValue() const {
    return date() == minimumDate() ? QVariant() : QVariant(date());
}

// A null or unreadable value becomes the minimum date, which dateValue() turns back into null.
void DbDateEdit::setDateValue(const QVariant& value) {
    const QDate d = value.toDate();
    setDate(d.isValid() ? d : minimumDate());
}

void DbDateEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && link_.field() &&
        link_.value().toDate() != dateValue().toDate()) {
        link_.refresh();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

bool DbDateEdit::focusNextPrevChild(bool next) {
    // Going straight to QWidget bypasses the QDateTimeEdit override, which would first step
    // through the date's sections.
    return QWidget::focusNextPrevChild(next);
}

// DbRadioGroup

DbRadioGroup::DbRadioGroup(QWidget* parent)
    : QGroupBox(parent), link_(this,
                               [this] {
                                   const int i = values_.indexOf(link_.value());
                                   setItemIndex(i);
                               }),
      group_(new QButtonGroup(this)) {
    new QVBoxLayout(this);
    // idClicked comes from clicks and not from setChecked, so a refresh that selects a button
    // writes nothing back. The signal below goes out after the write.
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0 && id < values_.size())
            link_.write(values_.at(id));
        emit itemIndexChanged(id);
    });
}

void DbRadioGroup::setItems(const QStringList& captions, const QVariantList& values) {
    qDeleteAll(buttons_);
    buttons_.clear();
    values_ = values;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions.at(i), this);
        // The button id is its position in the captions, and the same number indexes values_, so
        // both lists must be in the same order.
        group_->addButton(b, i);
        layout()->addWidget(b);
        buttons_ << b;
    }
    link_.refresh();
}

int DbRadioGroup::itemIndex() const {
    return group_->checkedId();
}

void DbRadioGroup::setItemIndex(int index) {
    if (index >= 0 && index < buttons_.size()) {
        buttons_.at(index)->setChecked(true);
        return;
    }
    // No value: no button checked.
    group_->setExclusive(false);
    for (auto* b : buttons_)
        b->setChecked(false);
    group_->setExclusive(true);
}

QVariant DbRadioGroup::value() const {
    const int i = itemIndex();
    return i >= 0 && i < values_.size() ? values_.at(i) : QVariant();
}

// DbLookupCombo

DbLookupCombo::DbLookupCombo(QWidget* parent)
    : QComboBox(parent), link_(this, [this] {
          const QVariant v = link_.value();
          int found = -1;
          // Keys are compared by their variantText form. The loop does not stop at a match, so the
          // last of several equal keys wins, and a null value selects nothing.
          for (int i = 0; i < count(); ++i)
              if (!v.isNull() && db::variantText(itemData(i)) == db::variantText(v))
                  found = i;
          setCurrentIndex(found);
      }) {
    // activated is emitted for a user's choice only, so setCurrentIndex during a refresh does not
    // write to the field.
    connect(this, &QComboBox::activated, this, [this](int i) { link_.write(itemData(i)); });
}

void DbLookupCombo::setLookup(db::Query* lookup, const QString& keyField,
                              const QString& listField) {
    lookup_ = lookup;
    keyField_ = keyField;
    listField_ = listField;
    reloadLookup();
}

void DbLookupCombo::reloadLookup() {
    clear();
    if (!lookup_)
        return;
    if (!lookup_->isActive())
        lookup_->open();
    for (int r = 0; r < lookup_->recordCount(); ++r) {
        const int k = lookup_->fieldByName(keyField_).index();
        const int l = lookup_->fieldByName(listField_).index();
        addItem(lookup_->displayTextAt(r, l), lookup_->valueAt(r, k));
    }
    // Adding the first item to an empty combo box makes it current, so the selection has to be set
    // again from the bound field.
    link_.refresh();
}

} // namespace korva::ui
