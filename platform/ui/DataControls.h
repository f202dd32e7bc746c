#pragma once

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>
#include <functional>

class QButtonGroup;
class QRadioButton;

#include "platform/db/Query.h"

namespace korva::ui {

// Binds one control to one field of a query: the control shows the current record's value, and
// a change by the user puts the query into edit state and writes the field when the control
// has finished (focus out or a choice).
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QWidget* control, std::function<void()> refresh);
    void bind(db::Query* query, const QString& fieldName);
    db::Query* query() const { return query_; }
    const QString& fieldName() const { return fieldName_; }
    // The field, or nullptr while the query is closed or lacks it.
    db::Field* field() const;
    QVariant value() const;
    bool editable() const;
    // Puts the query in edit state when it browses; false when the field cannot take a value.
    bool startEdit();
    void write(const QVariant& value);
    void refresh();
    bool refreshing() const { return refreshing_; }

private:
    QPointer<db::Query> query_;
    QString fieldName_;
    std::function<void()> refresh_;
    bool refreshing_ = false;
};

class DbEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbEdit(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    FieldLink& link() { return link_; }
    // Writes pending text into the field (what leaving the control does).
    void commit();
    // Runs after the text went into the field, as the form's exit handler.
    std::function<void()> onExit;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    // Escape while typing gives back the field's value; otherwise it goes on to the window.
    void keyPressEvent(QKeyEvent* event) override;

private:
    FieldLink link_;
    bool modified_ = false;
};

class DbMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DbMemo(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    void commit();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    FieldLink link_;
    bool modified_ = false;
};

// A date in "dd/MM/yyyy"; a null field shows blank.
class DbDateEdit : public QDateEdit {
    Q_OBJECT
public:
    explicit DbDateEdit(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    // Null when blank.
    QVariant dateValue() const;
    void setDateValue(const QVariant& date);

protected:
    // Escape while a typed date differs from the field gives back the field's date.
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Backtab leave the edit, as they leave every other control; the day, month and
    // year are walked with the arrow keys.
    bool focusNextPrevChild(bool next) override;

private:
    FieldLink link_;
};

// Radio buttons for a fixed list of values (one button per caption).
class DbRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DbRadioGroup(QWidget* parent = nullptr);
    void setItems(const QStringList& captions, const QVariantList& values);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    int itemIndex() const;
    void setItemIndex(int index);
    QVariant value() const;

signals:
    void itemIndexChanged(int index);

private:
    FieldLink link_;
    QButtonGroup* group_;
    QVariantList values_;
    QList<QRadioButton*> buttons_;
};

// Picks the key of a row of a lookup query by its list text; writes the key into the field.
class DbLookupCombo : public QComboBox {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr);
    void bind(db::Query* query, const QString& fieldName) { link_.bind(query, fieldName); }
    // Reads the rows of the lookup query (opened when closed).
    void setLookup(db::Query* lookup, const QString& keyField, const QString& listField);
    void reloadLookup();
    QVariant keyValue() const { return currentData(); }

private:
    FieldLink link_;
    QPointer<db::Query> lookup_;
    QString keyField_;
    QString listField_;
};

} // namespace korva::ui
