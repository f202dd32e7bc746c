/*
 * Gives a SQLite connection the SQL functions and triggers that the system's statements expect
 * from a database server; on another engine both entry points return at once.
 * registerServerRoutines ties each function to one Session in memory, which holds the user, the
 * current company and the queued accounting failures. installSessionObjects then creates temporary
 * triggers for the keys between schema files, the creation stamp and the online accounting. A
 * failed accounting travels from a trigger to ctbOnlineFalha, which queues it and aborts the
 * statement; gravaInconsistencia later writes the queue to its table, or zeraInconsistencia
 * empties it.
 */
#include "hostdb/ServerRoutines.h"

#include "platform/db/DatabaseError.h"

#include <QDate>
#include <QHash>
#include <QVariant>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <vector>

namespace korva::hostdb {

namespace {

// An accounting inconsistency waiting for grava_inconsistencia. It lives in the connection's
// memory, so the rollback of the statement whose accounting failed leaves it in place.
struct PendingInconsistency {
    // Company and date stay invalid, and are stored as NULL, when the statement's header or its
    // account is not found.
    QVariant empresa;
    QVariant data;
    qint64 chave = 0;
    QString especie;
    // A null string means that the item has no document, which gravaInconsistencia stores as NULL.
    QString documento;
    QString descricao;
};

// What a database session holds on the server: its user, its current company and the pending
// accounting inconsistencies.
struct Session {
    QString user;
    QVariant empresa;
    std::vector<PendingInconsistency> pending;
};

// One session per connection, found again when the routines are registered a second time.
std::mutex sessionsMutex;
// Holds weak pointers so that the map does not keep a session alive. The owners are the registered
// functions, and SQLite releases them when the connection closes.
QHash<sqlite3*, std::weak_ptr<Session>>& sessions() {
    static QHash<sqlite3*, std::weak_ptr<Session>> map;
    return map;
}

// A new connection may get the address of a closed one. The old entry has then expired, lock()
// yields nothing, and a fresh session replaces it, so no user or company carries over.
std::shared_ptr<Session> sessionFor(sqlite3* handle) {
    // Covers both the lookup and the insertion, so two threads cannot create two sessions for one
    // handle. It protects the map, not the contents of a session.
    std::lock_guard lock(sessionsMutex);
    auto& map = sessions();
    if (auto existing = map.value(handle).lock())
        return existing;
    auto created = std::make_shared<Session>();
    map.insert(handle, created);
    return created;
}

// The user data is a shared_ptr on the heap, one per registered function, hence the two
// dereferences. Valid only in functions registered by registerServerRoutines.
Session& session(sqlite3_context* ctx) {
    return **static_cast<std::shared_ptr<Session>*>(sqlite3_user_data(ctx));
}

// SQLite calls this when a function is replaced, when the connection closes and when a
// registration fails. It drops one reference; the session goes with the last.
void releaseSession(void* p) {
    delete static_cast<std::shared_ptr<Session>*>(p);
}

// A statement run from inside a routine on the routine's own connection.
class Statement {
public:
    // On failure SQLite leaves stmt_ null, so nothing leaks although the destructor does not run
    // for a constructor that throws.
    Statement(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Parameters count from 1. Integers are bound as integers and all other types as text, so a
    // date keeps its ISO form. Returning the statement allows chained calls.
    Statement& bind(int index, const QVariant& value) {
        int rc = SQLITE_OK;
        if (!value.isValid() || value.isNull()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, since text is destroyed at the end of
            // this block, before the statement is stepped.
            rc = sqlite3_bind_text(stmt_, index, text.constData(), static_cast<int>(text.size()),
                                   SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
        return *this;
    }
    // Passes a routine's argument on with its original type, without a detour through QVariant.
    Statement& bindValue(int index, sqlite3_value* value) {
        if (sqlite3_bind_value(stmt_, index, value) != SQLITE_OK)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
        return *this;
    }
    // Steps once; true while a row is there.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw db::DatabaseError(QString::fromUtf8(sqlite3_errmsg(db_)));
        return false;
    }
    // Columns count from 0, unlike parameters. Only meaningful while step() has returned true;
    // NULL becomes an invalid QVariant, which bind and resultVariant turn back into NULL.
    QVariant column(int i) const {
        switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_NULL:
            return {};
        case SQLITE_INTEGER:
            return QVariant(static_cast<qlonglong>(sqlite3_column_int64(stmt_, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt_, i));
        default:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i))));
        }
    }

private:
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// The counterpart of Statement::bind for a function's result, with the same choice of types: NULL,
// integer, or text for the rest.
void resultVariant(sqlite3_context* ctx, const QVariant& v) {
    if (!v.isValid() || v.isNull()) {
        sqlite3_result_null(ctx);
    } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int) {
        sqlite3_result_int64(ctx, v.toLongLong());
    } else {
        const QByteArray text = v.toString().toUtf8();
        // The copy is needed here too: SQLite reads the result after this function has returned
        // and text is gone.
        sqlite3_result_text(ctx, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

void resultError(sqlite3_context* ctx, const QString& message) {
    const QByteArray text = message.toUtf8();
    sqlite3_result_error(ctx, text.constData(), static_cast<int>(text.size()));
}

// SQL NULL gives a null QString, but callers that must treat NULL differently test the type first.
QString argText(sqlite3_value* v) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)));
}

// A number argument as the routines take it (a real number from the library is truncated).
std::optional<qint64> argInteger(sqlite3_value* v) {
    // Text that looks like a number is converted first: '12' gives 12 and 3.9 gives 3, while NULL
    // and 'abc' give no value.
    switch (sqlite3_value_numeric_type(v)) {
    case SQLITE_INTEGER:
        return sqlite3_value_int64(v);
    case SQLITE_FLOAT:
        return static_cast<qint64>(sqlite3_value_double(v));
    default:
        return std::nullopt;
    }
}

// Runs a routine body, turning a failure into the error of the calling statement.
template <typename F> void guarded(sqlite3_context* ctx, F&& body) {
    // SQLite is C code and calls these functions directly, so an exception must not leave them.
    // Bodies that run SQL or throw belong in here.
    try {
        body();
    } catch (const db::DatabaseError& e) {
        resultError(ctx, e.message());
    } catch (const std::exception& e) {
        resultError(ctx, QString::fromUtf8(e.what()));
    }
}

sqlite3* handleOf(sqlite3_context* ctx) {
    return sqlite3_context_db_handle(ctx);
}

// KORVA

void usuarioAtual(sqlite3_context* ctx, int, sqlite3_value**) {
    resultVariant(ctx, session(ctx).user.toUpper());
}

// Dates are ISO text and numbers plain on this engine: the session has no formats to set.
void setNlsParameters(sqlite3_context* ctx, int, sqlite3_value**) {
    sqlite3_result_null(ctx);
}

// Keeps the digits 0 to 9 in their order: 12.345-6 becomes 123456. The result is text, so leading
// zeros survive, and input without digits gives NULL, not an empty string.
void soNumero(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString digits;
    for (const QChar c : argText(argv[0]))
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    resultVariant(ctx, digits.isEmpty() ? QVariant() : QVariant(digits));
}

// Answers 1 or 0, never NULL: a company that is NULL or not a number counts as not permitted. The
// user is compared in upper case on both sides.
void permissaoEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto empresa = argInteger(argv[0]);
        if (!empresa) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        Statement st(handleOf(ctx), "SELECT COUNT(*) FROM KORVA.USUARIO_EMPRESA "
                                    "WHERE UPPER(USUARIO) = ?1 AND CODIGO_EMPRESA = ?2");
        st.bind(1, session(ctx).user.toUpper()).bind(2, QVariant(qlonglong(*empresa)));
        // COUNT returns one row in every case, so the result of step() needs no test.
        st.step();
        sqlite3_result_int(ctx, st.column(0).toLongLong() > 0 ? 1 : 0);
    });
}

// PKG_KORVA

void setEmpresa(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL or a value that is not a number clears the current company, and getEmpresa then returns
    // NULL.
    const auto empresa = argInteger(argv[0]);
    session(ctx).empresa = empresa ? QVariant(qlonglong(*empresa)) : QVariant();
    sqlite3_result_null(ctx);
}

void getEmpresa(sqlite3_context* ctx, int, sqlite3_value**) {
    resultVariant(ctx, session(ctx).empresa);
}

// Shared by the three rights below, which differ only in the column they read. A user without a
// row in USUARIO gets NULL, which is distinct from a stored 0.
void userRight(sqlite3_context* ctx, const char* sql) {
    guarded(ctx, [&] {
        Statement st(handleOf(ctx), sql);
        st.bind(1, session(ctx).user.toUpper());
        resultVariant(ctx, st.step() ? st.column(0) : QVariant());
    });
}

void getNoInsert(sqlite3_context* ctx, int, sqlite3_value**) {
    userRight(ctx, "SELECT NO_INSERT FROM KORVA.USUARIO WHERE UPPER(USUARIO) = ?1");
}

void getNoUpdate(sqlite3_context* ctx, int, sqlite3_value**) {
    userRight(ctx, "SELECT NO_UPDATE FROM KORVA.USUARIO WHERE UPPER(USUARIO) = ?1");
}

void getNoDelete(sqlite3_context* ctx, int, sqlite3_value**) {
    userRight(ctx, "SELECT NO_DELETE FROM KORVA.USUARIO WHERE UPPER(USUARIO) = ?1");
}

// PKG_ERRO

void mensagemErro(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    guarded(ctx, [&] {
        // Several patterns may match one text; the lowest ID_MENSAGEM_ERRO wins, so a specific
        // pattern needs a lower number than a general one.
        Statement st(handleOf(ctx), "SELECT MENSAGEM FROM KORVA.MENSAGEM_ERRO "
                                    "WHERE INSTR(LOWER(?1), LOWER(PADRAO)) > 0 "
                                    "ORDER BY ID_MENSAGEM_ERRO LIMIT 1");
        st.bindValue(1, argv[0]);
        // Without a matching pattern the original text comes back, so the caller still has
        // something to show.
        resultVariant(ctx, st.step() ? st.column(0) : QVariant(argText(argv[0])));
    });
}

// PKG_CONTA_CONTABIL

void possuiFilhos(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const auto conta = argInteger(argv[0]);
        if (!conta) {
            sqlite3_result_int(ctx, 0);
            return;
        }
        Statement st(handleOf(ctx), "SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL "
                                    "WHERE CODIGO_CONTA_CONTABIL_PAI = ?1");
        st.bind(1, QVariant(qlonglong(*conta)));
        st.step();
        resultVariant(ctx, st.column(0));
    });
}

// PKG_EXTRATO_BANCARIO and PKG_EXTRATO_BANCARIO_ITEM

// The statement's SITUACAO, or an error when there is no such statement.
QString situacao(sqlite3_context* ctx, sqlite3_value* id) {
    const auto key = argInteger(id);
    Statement st(handleOf(ctx), "SELECT SITUACAO FROM KORVA_FIN.EXTRATO_BANCARIO "
                                "WHERE ID_EXTRATO_BANCARIO = ?1");
    // A key that is not a number is bound as NULL, which equals no row, so it ends in the same
    // not-found error as an unknown key.
    st.bind(1, key ? QVariant(qlonglong(*key)) : QVariant());
    if (!st.step())
        throw db::DatabaseError(QStringLiteral("Extrato bancário %1 não encontrado!")
                                    .arg(key ? QString::number(*key) : QString()));
    return st.column(0).toString();
}

void excluiExtratoBancario(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        // Only status C blocks the deletion. The lookup also turns an unknown key into an error,
        // where the DELETE alone would quietly affect no rows.
        if (situacao(ctx, argv[0]) == QLatin1String("C"))
            throw db::DatabaseError(QStringLiteral(
                "Extrato bancário conciliado não pode ser excluído! Desfaça a conciliação antes."));
        Statement st(handleOf(ctx),
                     "DELETE FROM KORVA_FIN.EXTRATO_BANCARIO WHERE ID_EXTRATO_BANCARIO = ?1");
        // The dereference relies on situacao having thrown already for an argument without an
        // integer value.
        st.bind(1, QVariant(qlonglong(*argInteger(argv[0]))));
        st.step();
        sqlite3_result_null(ctx);
    });
}

void desfazerConciliacao(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        const QString s = situacao(ctx, argv[0]);
        // Both C and D can be undone; every other status, including A itself, is refused. So a
        // second call for the same statement fails instead of passing unnoticed.
        if (s != QLatin1String("C") && s != QLatin1String("D"))
            throw db::DatabaseError(QStringLiteral("Extrato bancário não está conciliado!"));
        // Status, date and user are reset together, so that an open statement carries no trace of
        // the earlier reconciliation.
        Statement st(handleOf(ctx), "UPDATE KORVA_FIN.EXTRATO_BANCARIO SET SITUACAO = 'A', "
                                    "DATA_CONCILIACAO = NULL, USUARIO_CONCILIACAO = NULL "
                                    "WHERE ID_EXTRATO_BANCARIO = ?1");
        st.bind(1, QVariant(qlonglong(*argInteger(argv[0]))));
        st.step();
        sqlite3_result_null(ctx);
    });
}

// PKG_INCONSISTENCIA_CONTABIL

void gravaInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    // Writes the queue in the order the failures occurred. It belongs after the rollback of the
    // failed work, since rows inserted before would be rolled back with it.
    guarded(ctx, [&] {
        Session& s = session(ctx);
        while (!s.pending.empty()) {
            const PendingInconsistency& p = s.pending.front();
            Statement st(handleOf(ctx), "INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO "
                                        "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, "
                                        "DESCRICAO_ERRO) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
            // The document needs the explicit test because in Qt 6 a QVariant holding a null
            // QString is not null itself and would be stored as empty text.
            st.bind(1, p.empresa)
                .bind(2, p.data)
                .bind(3, QVariant(qlonglong(p.chave)))
                .bind(4, p.especie)
                .bind(5, p.documento.isNull() ? QVariant() : QVariant(p.documento))
                .bind(6, p.descricao);
            st.step();
            // Each entry leaves the queue only after its own insert. If the second of three fails,
            // the first is gone from the queue and the other two wait for the next call. The
            // reference p must not be used past this line.
            s.pending.erase(s.pending.begin());
        }
        sqlite3_result_null(ctx);
    });
}

// Discards the queue without writing it, so that failures of earlier work are not recorded with
// the next.
void zeraInconsistencia(sqlite3_context* ctx, int, sqlite3_value**) {
    session(ctx).pending.clear();
    sqlite3_result_null(ctx);
}

// Online accounting of an item that cannot be accounted (the trigger decides): records the
// pending inconsistency and fails the statement.
// Arguments: item key, statement key, document, commitment.
void ctbOnlineFalha(sqlite3_context* ctx, int, sqlite3_value** argv) {
    guarded(ctx, [&] {
        PendingInconsistency p;
        p.chave = sqlite3_value_int64(argv[0]);
        const qint64 extrato = sqlite3_value_int64(argv[1]);
        if (sqlite3_value_type(argv[2]) != SQLITE_NULL)
            p.documento = argText(argv[2]);
        const qint64 empenho = sqlite3_value_int64(argv[3]);
        Statement st(handleOf(ctx),
                     "SELECT C.CODIGO_EMPRESA, E.DATA_MOVIMENTO FROM KORVA_FIN.EXTRATO_BANCARIO E "
                     "JOIN KORVA_FIN.CONTA_CORRENTE C "
                     "ON C.SEQUENCIAL_CONTA_CORRENTE = E.SEQUENCIAL_CONTA_CORRENTE "
                     "WHERE E.ID_EXTRATO_BANCARIO = ?1");
        st.bind(1, QVariant(qlonglong(extrato)));
        // A missing row is tolerated: the failure is still queued, without company and date,
        // because the statement has to be aborted in any case.
        if (st.step()) {
            p.empresa = st.column(0);
            p.data = st.column(1);
        }
        p.especie = QStringLiteral("EXTRATO BANCARIO");
        p.descricao = QStringLiteral("Empenho %1 sem conta contábil: o lançamento %2 do extrato %3 "
                                     "gera movimento bancário e não pôde ser contabilizado.")
                          .arg(empenho)
                          .arg(p.chave)
                          .arg(extrato);
        // Queued before the error is set. The error undoes the calling statement's changes in the
        // database, but not this list in memory, which is how the reason outlives the rollback.
        session(ctx).pending.push_back(p);
        resultError(ctx, QStringLiteral("CTB_ONLINE: Erro na contabilização on-line do lançamento "
                                        "%1 do extrato bancário.")
                             .arg(p.chave));
    });
}

// One SQL function to register. SQLite checks the argument count itself and rejects a call with
// another number, so the functions read argv without testing its length.
struct Routine {
    const char* name;
    int arguments;
    void (*function)(sqlite3_context*, int, sqlite3_value**);
    bool direct; // changes data: only callable from top-level SQL, never from views or triggers
};

// KORVA_CTB_ONLINE_FALHA is not marked direct although it changes the session, because the item
// triggers call it and SQLite would refuse a direct-only function there. The same holds for
// KORVA_USUARIO_ATUAL, which the creation trigger uses.
const Routine routines[] = {
    {"KORVA_USUARIO_ATUAL", 0, usuarioAtual, false},
    {"KORVA_SET_NLS_PARAMETERS", 0, setNlsParameters, false},
    {"KORVA_SO_NUMERO", 1, soNumero, false},
    {"KORVA_PERMISSAO_EMPRESA", 1, permissaoEmpresa, false},
    {"PKG_KORVA_SET_EMPRESA", 1, setEmpresa, true},
    {"PKG_KORVA_GET_EMPRESA", 0, getEmpresa, false},
    {"PKG_KORVA_GET_NO_INSERT", 0, getNoInsert, false},
    {"PKG_KORVA_GET_NO_UPDATE", 0, getNoUpdate, false},
    {"PKG_KORVA_GET_NO_DELETE", 0, getNoDelete, false},
    {"PKG_ERRO_MENSAGEM_ERRO", 1, mensagemErro, false},
    {"PKG_CONTA_CONTABIL_POSSUI_FILHOS", 1, possuiFilhos, false},
    {"PKG_EXTRATO_BANCARIO_EXCLUI_EXTRATO_BANCARIO", 1, excluiExtratoBancario, true},
    {"PKG_EXTRATO_BANCARIO_ITEM_DESFAZER_CONCILIACAO", 1, desfazerConciliacao, true},
    {"PKG_INCONSISTENCIA_CONTABIL_GRAVA_INCONSISTENCIA", 0, gravaInconsistencia, true},
    {"PKG_INCONSISTENCIA_CONTABIL_ZERA_INCONSISTENCIA", 0, zeraInconsistencia, true},
    {"KORVA_CTB_ONLINE_FALHA", 4, ctbOnlineFalha, false},
};

// Keys between schema files: SQLite declares keys only inside one file.
struct CrossKey {
    // Becomes part of the trigger names and so has to be unique: with IF NOT EXISTS, a repeated
    // name would skip the second key's triggers without an error.
    const char* name;
    const char* childTable;
    const char* childColumn;
    const char* parentTable;
    const char* parentColumn;
};

const CrossKey crossKeys[] = {
    {"CONTA_CORRENTE_EMPRESA", "KORVA_FIN.CONTA_CORRENTE", "CODIGO_EMPRESA", "KORVA_FIS.EMPRESA",
     "CODIGO_EMPRESA"},
    {"PARAMETROS_EMPRESA", "KORVA_FIN.PARAMETROS", "CODIGO_EMPRESA", "KORVA_FIS.EMPRESA",
     "CODIGO_EMPRESA"},
    {"USUARIO_EMPRESA_EMPRESA", "KORVA.USUARIO_EMPRESA", "CODIGO_EMPRESA", "KORVA_FIS.EMPRESA",
     "CODIGO_EMPRESA"},
    {"HISTORICO_BANCARIO_EMPENHO", "KORVA_FIN.HISTORICO_BANCARIO", "CODIGO_EMPENHO",
     "KORVA_GER.EMPENHO", "CODIGO_EMPENHO"},
    {"HISTORICO_BANCARIO_OBJETO", "KORVA_FIN.HISTORICO_BANCARIO", "CODIGO_OBJETO_CUSTO",
     "KORVA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO"},
    {"ITEM_EMPENHO", "KORVA_FIN.EXTRATO_BANCARIO_ITEM", "CODIGO_EMPENHO", "KORVA_GER.EMPENHO",
     "CODIGO_EMPENHO"},
    {"ITEM_OBJETO", "KORVA_FIN.EXTRATO_BANCARIO_ITEM", "CODIGO_OBJETO_CUSTO",
     "KORVA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO"},
    {"EMPENHO_CONTA_CONTABIL", "KORVA_GER.EMPENHO", "ID_CONTA_CONTABIL", "KORVA_FIS.CONTA_CONTABIL",
     "CODIGO_CONTA_CONTABIL"},
    {"CONTA_CONTABIL_OBJETO", "KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO",
     "KORVA_GER.OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO"},
};

// Builds the three triggers that stand for one key. They are temporary because only a trigger in
// temp may refer to tables of other attached files. For ITEM_EMPENHO, FK_ITEM_EMPENHO_I and _U
// refuse an item whose commitment 7 does not exist, and _D refuses to delete commitment 7 while an
// item names it.
QString crossKeyTriggers(const CrossKey& k) {
    const QString child = QString::fromLatin1(k.childTable);
    const QString parent = QString::fromLatin1(k.parentTable);
    const QString col = QString::fromLatin1(k.childColumn);
    const QString pcol = QString::fromLatin1(k.parentColumn);
    const QString name = QString::fromLatin1(k.name);
    // True when the child's new value has no parent. NULL passes, as it does with a declared
    // foreign key.
    const QString missing =
        QStringLiteral("NEW.%1 IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %2 P WHERE P.%3 = NEW.%1)")
            .arg(col, parent, pcol);
    // Uses the wording of SQLite's own key errors, so both kinds look the same to whoever reads
    // the message, MENSAGEM_ERRO patterns included.
    const QString fail = QStringLiteral("BEGIN SELECT RAISE(ABORT, 'FOREIGN KEY constraint "
                                        "failed'); END;\n");
    // The update trigger is limited to the key column, so changes to other columns skip the
    // lookup. On delete the roles are swapped: the trigger sits on the parent and searches the
    // child.
    return QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS FK_%1_I BEFORE INSERT ON %2 "
                          "WHEN %3 %4")
               .arg(name, child, missing, fail) +
           QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS FK_%1_U BEFORE UPDATE OF %2 ON %3 "
                          "WHEN %4 %5")
               .arg(name, col, child, missing, fail) +
           QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS FK_%1_D BEFORE DELETE ON %2 "
                          "WHEN EXISTS (SELECT 1 FROM %3 C WHERE C.%4 = OLD.%5) %6")
               .arg(name, parent, child, col, pcol, fail);
}

// The creation stamp of a header and the online accounting of items.
const char* statementTriggers = R"(
CREATE TEMP TRIGGER IF NOT EXISTS EXTRATO_BANCARIO_CRIACAO
AFTER INSERT ON KORVA_FIN.EXTRATO_BANCARIO
BEGIN
    UPDATE EXTRATO_BANCARIO
       SET DATA_CRIACAO = DATETIME('now', 'localtime'), USUARIO_CRIACAO = KORVA_USUARIO_ATUAL()
     WHERE ID_EXTRATO_BANCARIO = NEW.ID_EXTRATO_BANCARIO;
END;
CREATE TEMP TRIGGER IF NOT EXISTS EXTRATO_BANCARIO_ITEM_CONTABILIZA_I
BEFORE INSERT ON KORVA_FIN.EXTRATO_BANCARIO_ITEM
WHEN NEW.CODIGO_EMPENHO IS NOT NULL
 AND EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BANCARIO H
              WHERE H.CODIGO_HISTORICO_BANCARIO = NEW.CODIGO_HISTORICO_BANCARIO
                AND H.GERAR_MOVIMENTO_BANCARIO = 1)
 AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO E
              WHERE E.CODIGO_EMPENHO = NEW.CODIGO_EMPENHO
                AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C
                                 WHERE C.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL))
BEGIN
    SELECT KORVA_CTB_ONLINE_FALHA(NEW.ID_EXTRATO_BANCARIO_ITEM, NEW.ID_EXTRATO_BANCARIO,
                                  NEW.DOCUMENTO, NEW.CODIGO_EMPENHO);
END;
CREATE TEMP TRIGGER IF NOT EXISTS EXTRATO_BANCARIO_ITEM_CONTABILIZA_U
BEFORE UPDATE OF CODIGO_HISTORICO_BANCARIO, CODIGO_EMPENHO, VALOR
ON KORVA_FIN.EXTRATO_BANCARIO_ITEM
WHEN NEW.CODIGO_EMPENHO IS NOT NULL
 AND EXISTS (SELECT 1 FROM KORVA_FIN.HISTORICO_BANCARIO H
              WHERE H.CODIGO_HISTORICO_BANCARIO = NEW.CODIGO_HISTORICO_BANCARIO
                AND H.GERAR_MOVIMENTO_BANCARIO = 1)
 AND EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO E
              WHERE E.CODIGO_EMPENHO = NEW.CODIGO_EMPENHO
                AND NOT EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL C
                                 WHERE C.CODIGO_CONTA_CONTABIL = E.ID_CONTA_CONTABIL))
BEGIN
    SELECT KORVA_CTB_ONLINE_FALHA(NEW.ID_EXTRATO_BANCARIO_ITEM, NEW.ID_EXTRATO_BANCARIO,
                                  NEW.DOCUMENTO, NEW.CODIGO_EMPENHO);
END;
)";

// Runs several statements in one call and stops at the first that fails; those before it keep
// their effect unless a transaction surrounds them.
void exec(sqlite3* handle, const QString& sql) {
    char* error = nullptr;
    if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message =
            error ? QString::fromUtf8(error) : QString::fromUtf8(sqlite3_errmsg(handle));
        // The message was allocated by SQLite and has to be freed by it, after it has been copied
        // and before the throw. Freeing null does nothing.
        sqlite3_free(error);
        throw db::DatabaseError(message, sql);
    }
}

// The version table stands for the whole schema, as it is made by the first upgrade step.
bool schemaPresent(sqlite3* handle) {
    Statement st(handle, "SELECT COUNT(*) FROM KORVA.sqlite_master WHERE type = 'table' "
                         "AND name = 'VERSAO_ESQUEMA'");
    st.step();
    return st.column(0).toLongLong() > 0;
}

} // namespace

void registerServerRoutines(db::Database& db, const QString& user) {
    if (db.engine() != db::Engine::SQLite)
        return;
    auto* handle = static_cast<sqlite3*>(db.nativeHandle());
    // A second registration on the same connection finds the same session, so it can change the
    // user while the current company and the queue stay as they were.
    std::shared_ptr<Session> state = sessionFor(handle);
    state->user = user;
    for (const Routine& r : routines) {
        const int flags = SQLITE_UTF8 | (r.direct ? SQLITE_DIRECTONLY : 0);
        // Each function gets its own shared_ptr to the one session. SQLite takes it over even when
        // the call fails and then runs releaseSession, so the error path must not delete it.
        if (sqlite3_create_function_v2(handle, r.name, r.arguments, flags,
                                       new std::shared_ptr<Session>(state), r.function, nullptr,
                                       nullptr, releaseSession) != SQLITE_OK)
            throw db::DatabaseError(
                QStringLiteral("Cannot register %1: %2")
                    .arg(QString::fromLatin1(r.name), QString::fromUtf8(sqlite3_errmsg(handle))));
    }
    // The triggers come after the functions, whose names they use.
    installSessionObjects(db);
}

void installSessionObjects(db::Database& db) {
    if (db.engine() != db::Engine::SQLite)
        return;
    auto* handle = static_cast<sqlite3*>(db.nativeHandle());
    // On a new database there are no tables to attach triggers to. upgradeSchema and resetSchema
    // call this function again once the tables exist.
    if (!schemaPresent(handle))
        return;
    // All triggers go out as one script. IF NOT EXISTS makes repeated calls keep what is there, so
    // a trigger with a changed body takes effect only after the old one is dropped or on a new
    // connection.
    QString sql;
    for (const CrossKey& k : crossKeys)
        sql += crossKeyTriggers(k);
    // The item triggers fire for a history with GERAR_MOVIMENTO_BANCARIO = 1 and an existing
    // commitment whose account is NULL or unknown. An item without a commitment passes, and an
    // unknown commitment is left to the key triggers.
    sql += QString::fromLatin1(statementTriggers);
    exec(handle, sql);
}

} // namespace korva::hostdb
