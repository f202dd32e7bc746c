-- Step 4: the session key of the working tables is read from the server once per statement, not
-- once per row written or read. A statement that writes a working table first records the key
-- for itself (a statement trigger, which no setting of the session can skip or outlive); the
-- column's default takes it from there. The views compare with the key read once per query.

-- The key as the statement trigger recorded it, or, without one, read from the server.
CREATE FUNCTION korva.inicio_sessao_comando() RETURNS timestamptz
LANGUAGE sql STABLE AS $$
    SELECT COALESCE(NULLIF(pg_catalog.current_setting('korva.inicio_sessao', true),
                           '')::pg_catalog.timestamptz,
                    korva.inicio_sessao())
$$;

CREATE FUNCTION korva.registra_inicio_sessao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    -- Written in a form every date style reads back alike, for this transaction only.
    PERFORM pg_catalog.set_config(
        'korva.inicio_sessao',
        pg_catalog.to_char(korva.inicio_sessao() AT TIME ZONE 'UTC',
                           'YYYY-MM-DD HH24:MI:SS.US') || '+00',
        true);
    RETURN NULL;
END
$$;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['korva.korva_session_sessao', 'korva.clausula_in_sessao',
                             'korva_fin.temp_extrato_bancario_sessao',
                             'korva_fin.temp_erro_extrato_bancario_sessao',
                             'korva_fis.inconsistencia_contabilizacao_sessao'] LOOP
        EXECUTE format('ALTER TABLE %s ALTER COLUMN sessao_inicio '
                       'SET DEFAULT korva.inicio_sessao_comando()', t);
        EXECUTE format('CREATE TRIGGER registra_inicio_sessao BEFORE INSERT ON %s '
                       'FOR EACH STATEMENT EXECUTE FUNCTION korva.registra_inicio_sessao()', t);
        -- Also under a replication role, which skips ordinary triggers.
        EXECUTE format('ALTER TABLE %s ENABLE ALWAYS TRIGGER registra_inicio_sessao', t);
    END LOOP;
END
$$;

CREATE OR REPLACE VIEW korva.korva_session AS
    SELECT name, c_value, n_value FROM korva.korva_session_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
CREATE OR REPLACE VIEW korva.clausula_in AS
    SELECT chave, numero, data, caracter FROM korva.clausula_in_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
CREATE OR REPLACE VIEW korva_fin.temp_extrato_bancario AS
    SELECT banco, agencia, digito_agencia, conta, digito_conta, data_lancamento, valor, tipo,
           historico, numero_documento, saldo_inicial, total_debito, total_credito, ordem
      FROM korva_fin.temp_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
CREATE OR REPLACE VIEW korva_fin.temp_erro_extrato_bancario AS
    SELECT erro, solucao, tipo, historico, numero_documento, data_movimento, ordem
      FROM korva_fin.temp_erro_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
CREATE OR REPLACE VIEW korva_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM korva_fis.inconsistencia_contabilizacao_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = (SELECT korva.inicio_sessao());
