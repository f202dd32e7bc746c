-- Step 7: texts of a statement file are kept whole. A bank's description or document number has
-- no length a file must keep to, and the embedded engine keeps them as they come, so the working
-- tables, the items and the accounting inconsistencies that repeat an item's document hold text
-- here too: a long MEMO or FITID never makes the import or the posting fail on this engine alone.
-- The session views over the working tables are made again around the change of type.
DROP VIEW korva_fin.temp_extrato_bancario;
DROP VIEW korva_fin.temp_erro_extrato_bancario;
DROP VIEW korva_fis.inconsistencia_contabilizacao;
ALTER TABLE korva_fin.temp_extrato_bancario_sessao
    ALTER COLUMN historico TYPE text,
    ALTER COLUMN numero_documento TYPE text;
ALTER TABLE korva_fin.temp_erro_extrato_bancario_sessao
    ALTER COLUMN erro TYPE text,
    ALTER COLUMN solucao TYPE text,
    ALTER COLUMN historico TYPE text,
    ALTER COLUMN numero_documento TYPE text;
ALTER TABLE korva_fin.extrato_bancario_item ALTER COLUMN documento TYPE text;
ALTER TABLE korva_fis.inconsistencia_contabilizacao_sessao ALTER COLUMN documento TYPE text;
CREATE VIEW korva_fin.temp_extrato_bancario WITH (security_barrier) AS
    SELECT banco, agencia, digito_agencia, conta, digito_conta, data_lancamento, valor, tipo,
           historico, numero_documento, saldo_inicial, total_debito, total_credito, ordem
      FROM korva_fin.temp_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
CREATE VIEW korva_fin.temp_erro_extrato_bancario WITH (security_barrier) AS
    SELECT erro, solucao, tipo, historico, numero_documento, data_movimento, ordem
      FROM korva_fin.temp_erro_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
CREATE VIEW korva_fis.inconsistencia_contabilizacao WITH (security_barrier) AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM korva_fis.inconsistencia_contabilizacao_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        GRANT SELECT, INSERT, UPDATE, DELETE
            ON korva_fin.temp_extrato_bancario, korva_fin.temp_erro_extrato_bancario,
               korva_fis.inconsistencia_contabilizacao
            TO korva_user;
    END IF;
END
$$;
