-- Step 2: the import's working tables hold scratch rows rebuilt from the file at every import,
-- so they skip the write-ahead log; a row keeps its place in the file and the log its order; an account check digit
-- as an OFX file writes it may be longer than the registered ones.
DROP VIEW korva_fin.temp_extrato_bancario;
ALTER TABLE korva_fin.temp_extrato_bancario_sessao
    ALTER COLUMN digito_conta TYPE varchar(40),
    ADD COLUMN ordem bigint;
ALTER TABLE korva_fin.temp_extrato_bancario_sessao SET UNLOGGED;
DROP VIEW korva_fin.temp_erro_extrato_bancario;
ALTER TABLE korva_fin.temp_erro_extrato_bancario_sessao ADD COLUMN ordem bigserial;
ALTER TABLE korva_fin.temp_erro_extrato_bancario_sessao SET UNLOGGED;
CREATE VIEW korva_fin.temp_erro_extrato_bancario AS
    SELECT erro, solucao, tipo, historico, numero_documento, data_movimento, ordem
      FROM korva_fin.temp_erro_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();
CREATE VIEW korva_fin.temp_extrato_bancario AS
    SELECT banco, agencia, digito_agencia, conta, digito_conta, data_lancamento, valor, tipo,
           historico, numero_documento, saldo_inicial, total_debito, total_credito, ordem
      FROM korva_fin.temp_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        GRANT SELECT, INSERT, UPDATE, DELETE
            ON korva_fin.temp_extrato_bancario, korva_fin.temp_erro_extrato_bancario TO korva_user;
        GRANT USAGE ON SEQUENCE korva_fin.temp_erro_extrato_bancario_sessao_ordem_seq
            TO korva_user;
    END IF;
END
$$;
