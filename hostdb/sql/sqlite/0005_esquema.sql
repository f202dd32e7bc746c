-- Step 5: the import's working tables are defined here alone. Every connection makes its own
-- scratch copies of these two (and of their indexes) from the definitions below, so they take
-- the shape of the shared server's: an account check digit as an OFX file writes it may be
-- longer than the registered ones, a staged row keeps its place in the file and a log row the
-- order it was written in.
DROP TABLE KORVA_FIN.TEMP_EXTRATO_BANCARIO;
DROP TABLE KORVA_FIN.TEMP_ERRO_EXTRATO_BANCARIO;
CREATE TABLE KORVA_FIN.TEMP_EXTRATO_BANCARIO (
    BANCO INTEGER,
    AGENCIA INTEGER,
    DIGITO_AGENCIA VARCHAR(1),
    CONTA BIGINT,
    DIGITO_CONTA VARCHAR(40),
    DATA_LANCAMENTO DATE,
    VALOR NUMERIC(15, 2),
    TIPO CHAR(1),
    HISTORICO VARCHAR(255),
    NUMERO_DOCUMENTO VARCHAR(255),
    SALDO_INICIAL NUMERIC(15, 2),
    TOTAL_DEBITO NUMERIC(15, 2),
    TOTAL_CREDITO NUMERIC(15, 2),
    ORDEM BIGINT
);
CREATE INDEX KORVA_FIN.TEMP_EXTRATO_BANCARIO_DATA ON TEMP_EXTRATO_BANCARIO (DATA_LANCAMENTO);
CREATE TABLE KORVA_FIN.TEMP_ERRO_EXTRATO_BANCARIO (
    ERRO VARCHAR(1000),
    SOLUCAO VARCHAR(2000),
    TIPO CHAR(1),
    HISTORICO VARCHAR(255),
    NUMERO_DOCUMENTO VARCHAR(255),
    DATA_MOVIMENTO DATE,
    ORDEM INTEGER PRIMARY KEY
);
