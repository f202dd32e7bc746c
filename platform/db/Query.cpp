/*
 * Runs one SQL statement, or a program's row source in its place, and keeps the rows as an
 * editable dataset with a cursor. Opening goes from text to parameters to prepared statement to
 * execution, then fills records_, whose entries only point at values held in cells_ or still in
 * the source. Cursor moves post a pending edit first, and a post either writes to the database at
 * once or, with cached updates, marks the record for applyUpdates. Views follow through paired
 * signals around each change of the rows, which a nesting counter can hold back. Changing the SQL
 * text closes the query and drops its statement.
 */
#include "platform/db/Query.h"

#include "platform/db/RowSource.h"

#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/DatabaseError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Transaction.h"

#include <QMetaMethod>
#include <QRegularExpression>
#include <algorithm>

namespace korva::db {

// SqlLines

void SqlLines::add(const QString& line) {
    lines_.append(line);
    changed();
}

void SqlLines::clear() {
    lines_.clear();
    changed();
}

// Splitting and joining on the same character makes text() give back exactly what was set. An
// empty text becomes one empty line, so count() is then 1, whereas clear() leaves 0.
void SqlLines::setText(const QString& text) {
    lines_ = text.split(QLatin1Char('\n'));
    changed();
}

void SqlLines::setLines(const QStringList& lines) {
    lines_ = lines;
    changed();
}

void SqlLines::insert(int index, const QString& line) {
    lines_.insert(index, line);
    changed();
}

void SqlLines::removeAt(int index) {
    lines_.removeAt(index);
    changed();
}

void SqlLines::set(int index, const QString& line) {
    lines_[index] = line;
    changed();
}

void SqlLines::changed() {
    owner_->sqlChanged();
}

// Query

Query::Query(Database& db, QObject* parent) : QObject(parent), database_(&db), sql_(this) {
    database_->registerQuery(this);
}

namespace {
// Plain column names read in upper case, as the host database folds unquoted names, whatever
// case an engine hands back; a quoted alias ("Número Conta") keeps the form it was given.
QString fieldNameOf(const QString& name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$#]*$"));
    return plain.match(name).hasMatch() ? name.toUpper() : name;
}

// Throws rather than returning null, because the delegating constructor needs a reference before
// it can build anything.
Database& databaseByAlias(const QString& alias) {
    Database* db = Database::find(alias);
    if (!db)
        throw DatabaseError(QStringLiteral("Unknown database alias: %1").arg(alias));
    return *db;
}
} // namespace

Query::Query(const QString& alias, QObject* parent) : Query(databaseByAlias(alias), parent) {}

Query::~Query() {
    // The statement goes while the query is still registered with its database; database_ may
    // already be null here, which the next test allows for.
    statement_.reset();
    if (database_)
        database_->unregisterQuery(this);
}

Database& Query::database() const {
    if (!database_)
        throw DatabaseError(QStringLiteral("The query's database no longer exists"));
    return *database_;
}

// unprepare() is needed besides close(), as execSql and prepare leave a statement behind on a
// query that was never open. The parameters are only marked stale, so a text built from twenty
// add() calls is parsed once, at the next use of a parameter.
void Query::sqlChanged() {
    close();
    unprepare();
    paramsDirty_ = true;
}

// Matches old parameters to new ones by exact name and copies them over: with A=1 and B=2, a new
// text naming B and C gives B=2 and an unset C. The vector is replaced as a whole, so a Param
// reference or pointer obtained before a change of the SQL must not be used after the next
// rebuild.
void Query::rebuildParams() {
    if (!paramsDirty_)
        return;
    const ParsedSql parsed = parseSql(sql_.text(), PlaceholderStyle::QuestionNumbered);
    std::vector<Param> fresh;
    fresh.reserve(static_cast<std::size_t>(parsed.names.size()));
    for (const QString& name : parsed.names) {
        // A parameter keeps its value when the new text names it again.
        auto old = std::find_if(params_.begin(), params_.end(),
                                [&](const Param& p) { return p.name() == name; });
        fresh.push_back(old != params_.end() ? *old : Param(name));
    }
    params_ = std::move(fresh);
    paramsDirty_ = false;
}

const std::vector<Param>& Query::params() {
    rebuildParams();
    return params_;
}

// Rebuilds first, so the search sees the names of the current text, and ignores case, unlike the
// carrying over of values in rebuildParams.
Param* Query::findParam(const QString& name) {
    rebuildParams();
    for (Param& p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Query::param(const QString& name) {
    if (Param* p = findParam(name))
        return *p;
    throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name), sql_.text());
}

int Query::paramCount() {
    return static_cast<int>(params().size());
}

void Query::prepare() {
    ensurePrepared();
}

void Query::unprepare() {
    statement_.reset();
}

namespace {

// A program's rows behind the statement seam, so that the query reads them like any result.
class SourceStatement : public backend::Statement {
public:
    explicit SourceStatement(std::shared_ptr<RowSource> source) : source_(std::move(source)) {}

    // No names means bindAndExecute binds nothing, even when the SQL text that documents the rows
    // contains parameters.
    const QStringList& paramNames() const override { return names_; }
    void execute(const std::vector<backend::BoundValue>&) override {
        // The source runs before its columns are read, and they are copied anew at every
        // execution, so a source may change its columns from one run to the next.
        source_->run();
        columns_.clear();
        for (const RowSource::Column& c : source_->columns())
            columns_.push_back({c.name, c.type, c.size});
    }
    const std::vector<backend::ColumnInfo>& columns() const override { return columns_; }
    // Reads into a one-row store of its own and converts each cell to a QVariant. The query's own
    // reading loop uses fetchInto instead, which writes straight into the target cells.
    bool fetch(QVariant* row) override {
        CellStore one;
        const std::size_t offset = one.allocate(columns_.size());
        if (!source_->next(one, offset))
            return false;
        for (std::size_t i = 0; i < columns_.size(); ++i)
            row[i] = one.get(offset + i);
        return true;
    }
    bool fetchInto(CellStore& cells, std::size_t offset) override {
        return source_->next(cells, offset);
    }
    qint64 rowsAffected() const override { return 0; }

private:
    std::shared_ptr<RowSource> source_;
    QStringList names_;
    std::vector<backend::ColumnInfo> columns_;
};

} // namespace

void Query::setRowSource(std::shared_ptr<RowSource> source) {
    // Close first: close() releases the source the query was reading, so it has to run before
    // rowSource_ is replaced. The statement must go too, because a SourceStatement holds the old
    // source; the next open then builds one that fits the new choice.
    close();
    statement_.reset();
    rowSource_ = std::move(source);
}

// An existing statement can be kept as it is, because sqlChanged and setRowSource drop it whenever
// its basis changes. On a new one the parameters are rebuilt first, so that params_ matches the
// text being prepared.
void Query::ensurePrepared() {
    if (statement_)
        return;
    rebuildParams();
    if (rowSource_)
        statement_ = std::make_unique<SourceStatement>(rowSource_);
    else
        statement_ = database().connection().prepare(sql_.text());
}

void Query::bindAndExecute() {
    ensurePrepared();
    const auto n = static_cast<std::size_t>(statement_->paramNames().size());
    bound_.resize(n);
    // Values are paired by position, not by name: the statement's parameter names must come in the
    // same order as the distinct names rebuildParams found in the text.
    for (std::size_t i = 0; i < n; ++i) {
        bound_[i].type = params_[i].dataType();
        bound_[i].value = params_[i].value();
    }
    statement_->execute(bound_);
}

// Does nothing when already open. beforeOpen runs before the statement is prepared, so a handler
// can still change the SQL or set parameters for this opening. If it or the execution throws, the
// query stays inactive.
void Query::open() {
    if (isActive())
        return;
    fire(beforeOpen);
    bindAndExecute();
    const auto& columns = statement_->columns();
    // Fields keep their display settings across reopenings of the same columns.
    bool same = fields_.size() == columns.size();
    for (std::size_t i = 0; same && i < columns.size(); ++i)
        same = fields_[i]->fieldName().compare(columns[i].name, Qt::CaseInsensitive) == 0;
    // One differing name, or another number or order of columns, replaces all the fields, and
    // Field pointers held elsewhere die with them. Otherwise the same objects stay and only take
    // over the new type and size.
    if (!same) {
        fields_.clear();
        for (std::size_t i = 0; i < columns.size(); ++i)
            fields_.push_back(std::make_unique<Field>(this, static_cast<int>(i),
                                                      fieldNameOf(columns[i].name), columns[i].type,
                                                      columns[i].size));
    } else {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            fields_[i]->type_ = columns[i].type;
            fields_[i]->size_ = columns[i].size;
        }
    }
    // The field name may have been folded to upper case; this keeps the engine's own spelling
    // beside it. A column reported as customer_id has the field name CUSTOMER_ID and the sqlName_
    // customer_id.
    for (std::size_t i = 0; i < columns.size(); ++i)
        fields_[i]->sqlName_ = columns[i].name;
    if (controlsDisabled_ == 0)
        emit aboutToReset();
    records_.clear();
    deleted_.clear();
    cells_.clear();
    const std::size_t width = columns.size();
    rowsRead_ = 0;
    if (uniDirectional_) {
        // One slot, refilled by next().
        cells_.allocate(width);
        // The single record keeps offset 0 and id 0, so current_ stays 0 throughout the scan and
        // bookmark() gives 0, which bookmarkValid rejects.
        if (statement_->fetchInto(cells_, 0)) {
            records_.push_back(Record{});
            rowsRead_ = 1;
        }
    }
    if (!uniDirectional_ && rowSource_ && rowSource_->keepsRows()) {
        const std::size_t rows = rowSource_->rowCount();
        records_.reserve(rows);
        for (std::size_t i = 0; i < rows; ++i) {
            Record r;
            // For these rows offset is a row number in the source, not a place in cells_: record 7
            // has offset 7 whatever the number of columns. No value is copied until the row is
            // changed.
            r.offset = i;
            r.inSource = true;
            // Ids go on counting across reopenings, so a bookmark taken before a close matches no
            // record afterwards.
            r.id = nextId_++;
            records_.push_back(std::move(r));
        }
        sourceCells_.assign(width, Cell());
    }
    while (!uniDirectional_ && !(rowSource_ && rowSource_->keepsRows())) {
        // The cells are allocated before it is known whether a row follows, so the last, failed
        // fetch has to give its unused row back.
        const std::size_t offset = cells_.allocate(width);
        if (!statement_->fetchInto(cells_, offset)) {
            cells_.release(width);
            break;
        }
        Record r;
        r.offset = offset;
        r.id = nextId_++;
        records_.push_back(std::move(r));
    }
    // Types of untyped expressions are known once the first row was read; without rows they
    // are texts.
    for (std::size_t i = 0; i < width; ++i) {
        const FieldType t = statement_->columns()[i].type;
        fields_[i]->type_ = t == FieldType::Unknown ? FieldType::String : t;
    }
    // With rows present, bof_ is true and eof_ false on the first row, so a loop that runs until
    // eof() and ends with next() visits each row once and skips an empty result. state_ is set
    // directly because stateChanged has to come after resetDone.
    current_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    state_ = DataSetState::Browse;
    if (controlsDisabled_ == 0) {
        emit resetDone();
        emit stateChanged();
    }
    fire(afterOpen);
    scrolled();
}

// Discards instead of posting: a pending edit and cached updates not yet applied are lost. The
// fields and the prepared statement survive, so a reopening with other parameter values needs no
// new preparation.
void Query::close() {
    if (!isActive())
        return;
    if (controlsDisabled_ == 0)
        emit aboutToReset();
    records_.clear();
    deleted_.clear();
    cells_.clear();
    editBackup_.clear();
    if (rowSource_)
        rowSource_->release();
    current_ = -1;
    eof_ = bof_ = true;
    state_ = DataSetState::Inactive;
    if (controlsDisabled_ == 0) {
        emit resetDone();
        emit stateChanged();
    }
    fire(afterClose);
}

// Leaves the dataset state alone and keeps the statement prepared, so repeated calls with new
// parameter values only bind and execute.
qint64 Query::execSql() {
    bindAndExecute();
    return statement_->rowsAffected();
}

Field& Query::field(int index) {
    if (index < 0 || index >= fieldCount())
        throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
    return *fields_[static_cast<std::size_t>(index)];
}

Field* Query::findField(const QString& name) {
    for (auto& f : fields_)
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name), sql_.text());
}

void Query::requireActive() const {
    if (!isActive())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"),
                            sql_.text());
}

// The cursor methods call this before they touch current_. If the post throws, the move does not
// take place and the record stays in its edit state.
void Query::checkBrowseMode() {
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        post();
}

void Query::setState(DataSetState s) {
    if (state_ == s)
        return;
    state_ = s;
    if (controlsDisabled_ == 0)
        emit stateChanged();
}

void Query::scrolled() {
    // A read of many rows with no control watching pays nothing for the signal.
    if (controlsDisabled_ == 0 && currentWatchers_ > 0)
        emit currentChanged(current_);
    // The handler runs even while controls are disabled; only the signal to the views is held
    // back.
    fire(afterScroll);
}

void Query::connectNotify(const QMetaMethod& signal) {
    if (signal == QMetaMethod::fromSignal(&Query::currentChanged))
        ++currentWatchers_;
}

void Query::disconnectNotify(const QMetaMethod& signal) {
    // An invalid method is a disconnection of everything.
    if (!signal.isValid())
        currentWatchers_ = isSignalConnected(QMetaMethod::fromSignal(&Query::currentChanged));
    else if (signal == QMetaMethod::fromSignal(&Query::currentChanged) && currentWatchers_ > 0)
        --currentWatchers_;
}

void Query::setUniDirectional(bool on) {
    // Opening lays out the records differently for each mode, so the mode may change only while
    // the query is closed.
    if (isActive())
        throw DatabaseError(QStringLiteral("Cannot change a dataset that is open"), sql_.text());
    uniDirectional_ = on;
}

void Query::requireBuffered() const {
    if (uniDirectional_)
        throw DatabaseError(QStringLiteral("Operation not allowed on a unidirectional dataset"),
                            sql_.text());
}

void Query::first() {
    requireActive();
    // The first row is still in its slot until a second one is read: right after open rowsRead_ is
    // 1 and first() is allowed, after a successful next() it is 2 and requireBuffered throws.
    if (uniDirectional_ && rowsRead_ > 1)
        requireBuffered();
    checkBrowseMode();
    current_ = records_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = records_.empty();
    scrolled();
}

void Query::last() {
    requireActive();
    requireBuffered();
    checkBrowseMode();
    current_ = static_cast<int>(records_.size()) - 1;
    eof_ = true;
    bof_ = records_.empty();
    scrolled();
}

// At the end only eof_ changes: with 3 rows and current_ at 2, next() leaves current_ at 2, sets
// eof_ and reports no scroll. A pending edit is posted even then. A forward-only query refills its
// one slot, so the previous row's values are gone after the call.
void Query::next() {
    requireActive();
    if (uniDirectional_) {
        cells_.rewindTexts(); // only the row about to be read is kept
        if (!eof_ && statement_->fetchInto(cells_, 0)) {
            ++rowsRead_;
            bof_ = false;
            scrolled();
        } else {
            eof_ = true;
        }
        return;
    }
    checkBrowseMode();
    if (current_ + 1 < recordCount()) {
        ++current_;
        bof_ = false;
        eof_ = false;
        scrolled();
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    requireActive();
    requireBuffered();
    checkBrowseMode();
    if (current_ > 0) {
        --current_;
        bof_ = false;
        eof_ = false;
        scrolled();
    } else {
        bof_ = true;
    }
}

void Query::moveTo(int row) {
    requireActive();
    requireBuffered();
    if (row < 0 || row >= recordCount())
        throw DatabaseError(QStringLiteral("Record %1 does not exist").arg(row));
    // Moving to the current row returns before the pending edit is posted, and leaves eof_ and
    // bof_ as they are.
    if (row == current_)
        return;
    checkBrowseMode();
    current_ = row;
    bof_ = eof_ = false;
    scrolled();
}

Query::Bookmark Query::bookmark() const {
    return current_ >= 0 ? records_[static_cast<std::size_t>(current_)].id : 0;
}

bool Query::bookmarkValid(Bookmark b) const {
    return b != 0 && std::any_of(records_.begin(), records_.end(),
                                 [b](const Record& r) { return r.id == b; });
}

// Searches by id, because inserts and deletions shift row numbers while a record keeps its id. The
// search is linear in the number of records.
void Query::gotoBookmark(Bookmark b) {
    requireActive();
    requireBuffered();
    auto it =
        std::find_if(records_.begin(), records_.end(), [b](const Record& r) { return r.id == b; });
    if (it == records_.end())
        throw DatabaseError(QStringLiteral("Record not found"));
    moveTo(static_cast<int>(it - records_.begin()));
}

// Converts the wanted value once, then scans from row 0 through cellValue, leaving the cursor and
// a pending edit alone until a match is found. Only moveTo then posts the edit, and not even that
// when the match is the current row.
bool Query::locate(const QString& fieldName, const QVariant& value, bool caseInsensitive) {
    requireActive();
    requireBuffered();
    const Field& f = fieldByName(fieldName);
    const QVariant wanted = f.convert(value);
    const bool wantNull = !wanted.isValid() || wanted.isNull();
    for (int row = 0; row < recordCount(); ++row) {
        const QVariant v = cellValue(records_[static_cast<std::size_t>(row)], f.index());
        const bool isNull = !v.isValid() || v.isNull();
        bool match;
        // Null matches only null: if just one of the two is null, the row is passed over without
        // comparing values.
        if (isNull || wantNull)
            match = isNull && wantNull;
        else if (caseInsensitive && f.dataType() == FieldType::String)
            match = v.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0;
        else
            match = v == wanted;
        if (match) {
            moveTo(row);
            return true;
        }
    }
    return false;
}

// Harmless when already editing or inserting; on an empty dataset it starts an insert instead. The
// backup is the only copy of the old values: cancel() writes it back, and post() compares with it
// to see whether anything changed.
void Query::edit() {
    requireActive();
    requireBuffered();
    if (state_ == DataSetState::Edit || state_ == DataSetState::Insert)
        return;
    if (records_.empty()) {
        insert();
        return;
    }
    fire(beforeEdit);
    editBackup_ = rowCopy(records_[static_cast<std::size_t>(current_)]);
    setState(DataSetState::Edit);
    fire(afterEdit);
}

void Query::newRecord(int position) {
    requireActive();
    requireBuffered();
    checkBrowseMode();
    fire(beforeInsert);
    Record r;
    r.offset = cells_.allocate(fields_.size());
    r.id = nextId_++;
    r.status = UpdateStatus::Inserted;
    // The views hear of the row before it enters records_ and again after, so their row count
    // changes between the two signals. The state is set in between without setState, to keep
    // stateChanged last.
    if (controlsDisabled_ == 0)
        emit rowsAboutToBeInserted(position);
    records_.insert(records_.begin() + position, std::move(r));
    current_ = position;
    bof_ = eof_ = false;
    state_ = DataSetState::Insert;
    if (controlsDisabled_ == 0) {
        emit rowsInserted();
        emit stateChanged();
    }
    try {
        // Runs in insert state, so a handler can fill in default values. If it throws, cancel()
        // takes the half-made row out again before the error goes on.
        fire(onNewRecord);
    } catch (...) {
        cancel();
        throw;
    }
    fire(afterInsert);
    scrolled();
}

void Query::insert() {
    requireActive();
    checkBrowseMode();
    // The new row goes before the current one: with current_ at 2 it becomes row 2 and the old row
    // 2 becomes row 3. The position is read only after the pending edit was posted, as the
    // handlers of that post may move the cursor.
    newRecord(current_ < 0 ? 0 : current_);
}

void Query::append() {
    requireActive();
    checkBrowseMode();
    newRecord(recordCount());
}

// Without cached updates the statement runs before any status changes, so a database error leaves
// the record in its edit state with the values entered. With them, nothing is sent and only the
// record's status is kept up to date.
void Query::post() {
    requireActive();
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"), sql_.text());
    fire(beforePost);
    Record& r = records_[static_cast<std::size_t>(current_)];
    const bool inserting = state_ == DataSetState::Insert;
    if (!cachedUpdates_) {
        storeRecord(r, inserting ? UpdateStatus::Inserted : UpdateStatus::Modified);
        r.status = UpdateStatus::Unmodified;
        r.original.reset();
    } else if (!inserting && r.status == UpdateStatus::Unmodified && rowCopy(r) != editBackup_) {
        // A post that changed nothing leaves the row unmodified: nothing to store.
        r.original = std::make_unique<std::vector<QVariant>>(std::move(editBackup_));
        r.status = UpdateStatus::Modified;
    }
    editBackup_.clear();
    setState(DataSetState::Browse);
    if (controlsDisabled_ == 0)
        emit rowChanged(current_);
    fire(afterPost);
}

// Does nothing outside an edit or insert, so other methods call it without asking for the state. A
// cancelled insert removes its record, but its cells stay in cells_ until the next open or close.
void Query::cancel() {
    if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
        return;
    fire(beforeCancel);
    if (state_ == DataSetState::Insert) {
        const int row = current_;
        if (controlsDisabled_ == 0)
            emit rowsAboutToBeRemoved(row);
        records_.erase(records_.begin() + row);
        // A cancelled append leaves the cursor past the end: with 3 rows it stood at 3, and now
        // goes back to 2. On an emptied dataset this gives -1.
        if (current_ >= recordCount())
            current_ = recordCount() - 1;
        eof_ = bof_ = records_.empty();
        state_ = DataSetState::Browse;
        if (controlsDisabled_ == 0) {
            emit rowsRemoved();
            emit stateChanged();
        }
    } else {
        restoreRow(records_[static_cast<std::size_t>(current_)], editBackup_);
        editBackup_.clear();
        setState(DataSetState::Browse);
        if (controlsDisabled_ == 0)
            emit rowChanged(current_);
    }
    fire(afterCancel);
    scrolled();
}

void Query::deleteRecord() {
    requireActive();
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (records_.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (state_ == DataSetState::Edit)
        cancel();
    fire(beforeDelete);
    const int row = current_;
    Record& r = records_[static_cast<std::size_t>(row)];
    // The database comes first: if the delete statement fails, the row is still in records_ and
    // the views have heard nothing.
    if (!cachedUpdates_)
        storeRecord(r, UpdateStatus::Deleted);
    if (controlsDisabled_ == 0)
        emit rowsAboutToBeRemoved(row);
    // A row inserted under cached updates was never stored, so it just disappears. Other rows move
    // to deleted_ with the index they had at this moment, which cancelUpdates relies on.
    if (cachedUpdates_ && r.status != UpdateStatus::Inserted) {
        // The delete statement needs the values as read from the database.
        if (r.original) {
            restoreRow(r, *r.original);
            r.original.reset();
        }
        r.status = UpdateStatus::Deleted;
        deleted_.push_back(DeletedRecord{std::move(r), row});
    }
    records_.erase(records_.begin() + row);
    if (current_ >= recordCount())
        current_ = recordCount() - 1;
    eof_ = bof_ = records_.empty();
    if (controlsDisabled_ == 0)
        emit rowsRemoved();
    fire(afterDelete);
    scrolled();
}

void Query::setCachedUpdates(bool on) {
    if (on == cachedUpdates_)
        return;
    // Pending changes wait for applyUpdates or cancelUpdates; switching the mode off with some
    // left is refused.
    if (!on && updatesPending())
        throw DatabaseError(QStringLiteral("Cached updates are pending"));
    cachedUpdates_ = on;
}

bool Query::updatesPending() const {
    if (!deleted_.empty())
        return true;
    return std::any_of(records_.begin(), records_.end(),
                       [](const Record& r) { return r.status != UpdateStatus::Unmodified; });
}

// Binds each parameter by name, from a field of the record first and from updateValue only when no
// field fits. The caller's cache keeps the statement, so many rows of one kind are prepared once;
// a cache must therefore serve one SQL text only.
void Query::runUpdate(const QString& sql, const Record& r, UpdateStatus kind,
                      std::unique_ptr<backend::Statement>& cache) {
    if (sql.trimmed().isEmpty() || isOnlyComments(sql))
        return;
    if (!cache)
        cache = database().connection().prepare(sql);
    const QStringList& names = cache->paramNames();
    std::vector<backend::BoundValue> values(static_cast<std::size_t>(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const bool wantsOld = name.startsWith(QLatin1String("OLD_"));
        const Field* f = findField(wantsOld ? name.mid(4) : name);
        if (!f && wantsOld)
            f = findField(name); // a column that really is named OLD_...
        if (!f && updateValue) {
            if (std::optional<QVariant> v = updateValue(name)) {
                values[static_cast<std::size_t>(i)] = backend::BoundValue{FieldType::Unknown, *v};
                continue;
            }
        }
        if (!f)
            throw DatabaseError(QStringLiteral("Field '%1' not found for update parameter :%2")
                                    .arg(wantsOld ? name.mid(4) : name, name),
                                sql);
        const auto column = static_cast<std::size_t>(f->index());
        // OLD_PRICE finds the field PRICE and takes its original value. If the name matched a
        // column really called OLD_PRICE, field name and parameter name are equal and the current
        // value is taken. A record without an original also gives its current value.
        const bool old = wantsOld && f->fieldName() != name && r.original;
        values[static_cast<std::size_t>(i)] = backend::BoundValue{
            f->dataType(), old ? (*r.original)[column] : cellValue(r, f->index())};
    }
    cache->execute(values);
    if (updateSql_.rowRequired && cache->rowsAffected() == 0)
        throw StaleRecordError(kind == UpdateStatus::Deleted
                                   ? QStringLiteral("The row to delete is no longer as it was read")
                                   : QStringLiteral("The row to store is no longer as it was read"),
                               sql);
}

// Used when a change is stored at once, with a statement prepared for this one record. An empty
// statement is an error here, though runUpdate alone would skip it; one of only comments passes
// and changes just the rows in memory.
void Query::storeRecord(Record& r, UpdateStatus kind) {
    std::unique_ptr<backend::Statement> cache;
    switch (kind) {
    case UpdateStatus::Inserted:
        if (updateSql_.insertSql.isEmpty())
            throw DatabaseError(QStringLiteral("The dataset has no insert statement"), sql_.text());
        runUpdate(updateSql_.insertSql, r, kind, cache);
        break;
    case UpdateStatus::Modified:
        if (updateSql_.modifySql.isEmpty())
            throw DatabaseError(QStringLiteral("The dataset has no modify statement"), sql_.text());
        runUpdate(updateSql_.modifySql, r, kind, cache);
        break;
    case UpdateStatus::Deleted:
        if (updateSql_.deleteSql.isEmpty())
            throw DatabaseError(QStringLiteral("The dataset has no delete statement"), sql_.text());
        runUpdate(updateSql_.deleteSql, r, kind, cache);
        break;
    case UpdateStatus::Unmodified:
        break;
    }
}

void Query::applyUpdates() {
    requireActive();
    checkBrowseMode();
    if (!updatesPending())
        return;
    // All or nothing: inside the caller's transaction a savepoint undoes a partial apply;
    // otherwise the apply runs in a transaction of its own.
    TransactionScope unit(database(), TransactionScope::Nesting::Savepoint);
    std::unique_ptr<backend::Statement> ins, mod, del;
    // Deletions go first, so a new or changed row can take over the key of a deleted one.
    for (const DeletedRecord& d : deleted_)
        runUpdate(updateSql_.deleteSql, d.record, UpdateStatus::Deleted, del);
    for (const Record& r : records_) {
        if (r.status == UpdateStatus::Modified)
            runUpdate(updateSql_.modifySql, r, UpdateStatus::Modified, mod);
        else if (r.status == UpdateStatus::Inserted)
            runUpdate(updateSql_.insertSql, r, UpdateStatus::Inserted, ins);
    }
    // The records stay marked as pending after this. Until commitUpdates is called, another
    // applyUpdates would send the same changes again.
    unit.commit();
}

// Touches no database; it only forgets what was pending. Being separate from applyUpdates, it lets
// a caller wait until its own transaction has committed and keep the changes if that fails.
void Query::commitUpdates() {
    for (Record& r : records_) {
        r.status = UpdateStatus::Unmodified;
        r.original.reset();
    }
    deleted_.clear();
}

void Query::cancelUpdates() {
    if (!isActive())
        return;
    // Ends a pending edit or insert first, so that the loop below sees only posted records.
    cancel();
    if (controlsDisabled_ == 0)
        emit aboutToReset();
    std::vector<Record> kept;
    kept.reserve(records_.size() + deleted_.size());
    for (Record& r : records_) {
        if (r.status == UpdateStatus::Inserted)
            continue;
        if (r.original) {
            restoreRow(r, *r.original);
            r.original.reset();
        }
        r.status = UpdateStatus::Unmodified;
        kept.push_back(std::move(r));
    }
    // Deleted records return to where they were, latest deletion last.
    for (auto it = deleted_.rbegin(); it != deleted_.rend(); ++it) {
        it->record.status = UpdateStatus::Unmodified;
        // Each position was taken after the earlier deletions, so they are undone in reverse. From
        // A B C D, deleting B and then C records position 1 twice; C goes back first, giving A C
        // D, then B, giving A B C D. Dropped inserts can leave kept shorter than a position, hence
        // the limit.
        const auto pos = std::min<std::size_t>(static_cast<std::size_t>(it->position), kept.size());
        kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(pos), std::move(it->record));
    }
    deleted_.clear();
    records_ = std::move(kept);
    // The cursor keeps its row number, not its record: at 6 with 4 rows left it goes to 3, and
    // from -1 with rows restored it goes to 0.
    current_ = records_.empty() ? -1 : std::clamp(current_, 0, recordCount() - 1);
    eof_ = bof_ = records_.empty();
    if (controlsDisabled_ == 0)
        emit resetDone();
    scrolled();
}

QVariant Query::valueAt(int row, int column) const {
    // Cells out of range give an invalid value instead of an error.
    if (row < 0 || row >= recordCount() || column < 0 || column >= fieldCount())
        return {};
    return cellValue(records_[static_cast<std::size_t>(row)], column);
}

QString Query::displayTextAt(int row, int column) const {
    if (column < 0 || column >= fieldCount())
        return {};
    return fields_[static_cast<std::size_t>(column)]->formatValue(valueAt(row, column));
}

// For a row still in the source, the cell is read into sourceCells_, so the next call for the same
// column overwrites what the pointer shows. The column is not checked and must be a valid index.
const Cell* Query::currentCell(int column) const {
    if (!isActive() || current_ < 0 || records_.empty())
        return nullptr;
    const Record& r = records_[static_cast<std::size_t>(current_)];
    if (r.inSource) {
        Cell& c = sourceCells_[static_cast<std::size_t>(column)];
        rowSource_->readCell(r.offset, static_cast<std::size_t>(column), c);
        return &c;
    }
    return &cells_.at(r.offset + static_cast<std::size_t>(column));
}

QVariant Query::cellValue(const Record& r, int column) const {
    if (r.inSource) {
        // A local cell is used so that reading other rows leaves sourceCells_, which belongs to
        // the current row, untouched.
        Cell c;
        rowSource_->readCell(r.offset, static_cast<std::size_t>(column), c);
        return CellStore::valueOf(c);
    }
    return cells_.get(r.offset + static_cast<std::size_t>(column));
}

void Query::ownCells(Record& r) {
    if (!r.inSource)
        return;
    const std::size_t offset = cells_.allocate(fields_.size());
    for (std::size_t i = 0; i < fields_.size(); ++i)
        cells_.set(offset + i, cellValue(r, static_cast<int>(i)));
    // offset changes its meaning here from source row to place in cells_, so it is switched
    // together with inSource, and only after the values were copied through the old one.
    r.offset = offset;
    r.inSource = false;
}

void Query::setCurrentValue(int column, const QVariant& value) {
    // Has to come before the offset is read below, because taking over a source row gives it a new
    // one. The caller must make sure that there is a current record.
    ownCells(records_[static_cast<std::size_t>(current_)]);
    cells_.set(records_[static_cast<std::size_t>(current_)].offset +
                   static_cast<std::size_t>(column),
               value);
}

// Calls nest: only the outermost one announces the reset, and the resetDone that belongs to it
// comes from the matching enableControls.
void Query::disableControls() {
    ++controlsDisabled_;
    if (controlsDisabled_ == 1)
        emit aboutToReset();
}

void Query::enableControls() {
    // A call without a matching disableControls is ignored, so the counter never goes below zero.
    if (controlsDisabled_ == 0)
        return;
    if (--controlsDisabled_ == 0) {
        emit resetDone();
        emit stateChanged();
        emit currentChanged(current_);
    }
}

} // namespace korva::db
