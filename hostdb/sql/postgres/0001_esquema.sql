-- Step 1: the host's schemas, tables, sequences and server routines.
-- One schema per owner of tables and one per package of routines.

CREATE SCHEMA korva;
CREATE SCHEMA korva_fin;
CREATE SCHEMA korva_ger;
CREATE SCHEMA korva_fis;
CREATE SCHEMA pkg_korva;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_inconsistencia_contabil;
CREATE SCHEMA pkg_extrato_bancario;
CREATE SCHEMA pkg_extrato_bancario_item;
CREATE SCHEMA pkg_conta_contabil;

-- The one-row table DUAL, visible without a schema.
CREATE OR REPLACE VIEW public.dual AS SELECT 'X'::varchar(1) AS dummy;

CREATE TABLE korva.versao_esquema (
    versao integer NOT NULL
);

-- Session key: the backend and the moment it started, so that a pid the server hands out again
-- never finds the rows of the session that had it before. Run as the owner: a session working
-- under another role (SET ROLE) may not read its own start otherwise.
CREATE FUNCTION korva.inicio_sessao() RETURNS timestamptz
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog AS $$
    SELECT backend_start FROM pg_stat_get_activity(pg_backend_pid())
$$;

-- Rows of sessions that ended are removed whenever a session empties its own rows.
CREATE FUNCTION korva.limpa_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN NULL;
    END IF;
    EXECUTE format('DELETE FROM %I.%I t WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a '
                   'WHERE a.pid = t.sessao_pid AND (a.backend_start = t.sessao_inicio '
                   'OR a.backend_start IS NULL))', TG_TABLE_SCHEMA, TG_TABLE_NAME);
    RETURN NULL;
END
$$;

-- Companies, branches, chart of accounts

CREATE TABLE korva_fis.empresa (
    codigo_empresa integer PRIMARY KEY,
    razao_social varchar(100) NOT NULL,
    nome_fantasia varchar(60),
    cnpj varchar(18),
    cidade varchar(60),
    uf char(2),
    logotipo bytea
);

CREATE TABLE korva_fis.filial (
    codigo_empresa integer NOT NULL REFERENCES korva_fis.empresa,
    codigo_empresa_filial integer NOT NULL REFERENCES korva_fis.empresa (codigo_empresa),
    PRIMARY KEY (codigo_empresa, codigo_empresa_filial),
    CHECK (codigo_empresa <> codigo_empresa_filial)
);
CREATE INDEX filial_filial ON korva_fis.filial (codigo_empresa_filial);

CREATE TABLE korva_fis.conta_contabil (
    codigo_conta_contabil integer PRIMARY KEY,
    conta bigint NOT NULL,
    descricao varchar(100) NOT NULL,
    codigo_empresa integer NOT NULL REFERENCES korva_fis.empresa,
    codigo_conta_contabil_pai integer REFERENCES korva_fis.conta_contabil,
    possui_centro_custo smallint NOT NULL DEFAULT 0
);
CREATE INDEX conta_contabil_conta ON korva_fis.conta_contabil (conta, codigo_empresa);
CREATE INDEX conta_contabil_pai ON korva_fis.conta_contabil (codigo_conta_contabil_pai);

-- General: cost objects and commitments

CREATE TABLE korva_ger.objeto_custo (
    codigo_objeto_custo integer PRIMARY KEY,
    descricao varchar(100) NOT NULL,
    ativo smallint NOT NULL DEFAULT 1
);

CREATE TABLE korva_ger.empenho (
    codigo_empenho bigint PRIMARY KEY,
    descricao varchar(100) NOT NULL,
    ativo smallint NOT NULL DEFAULT 1,
    tipo_empenho_financeiro smallint NOT NULL DEFAULT 1,
    permite_movimento_bancario smallint NOT NULL DEFAULT 1,
    id_conta_contabil integer REFERENCES korva_fis.conta_contabil (codigo_conta_contabil)
);
CREATE INDEX empenho_conta_contabil ON korva_ger.empenho (id_conta_contabil);

CREATE TABLE korva_ger.empenho_conta (
    codigo_empenho bigint NOT NULL REFERENCES korva_ger.empenho ON DELETE CASCADE,
    codigo_objeto_custo integer NOT NULL REFERENCES korva_ger.objeto_custo,
    PRIMARY KEY (codigo_empenho, codigo_objeto_custo)
);

CREATE TABLE korva_fis.conta_contabil_objeto_custo (
    codigo_conta_contabil integer NOT NULL REFERENCES korva_fis.conta_contabil ON DELETE CASCADE,
    codigo_objeto_custo integer NOT NULL REFERENCES korva_ger.objeto_custo,
    PRIMARY KEY (codigo_conta_contabil, codigo_objeto_custo)
);

-- System: configuration, users, error texts, session table, key lists

CREATE TABLE korva.config_korva (
    id integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
    plano_contas_unificado smallint NOT NULL DEFAULT 0
);

CREATE TABLE korva.usuario (
    usuario varchar(60) PRIMARY KEY,
    nome varchar(100),
    no_insert smallint,
    no_update smallint,
    no_delete smallint
);

CREATE TABLE korva.usuario_empresa (
    usuario varchar(60) NOT NULL REFERENCES korva.usuario ON DELETE CASCADE,
    codigo_empresa integer NOT NULL REFERENCES korva_fis.empresa,
    PRIMARY KEY (usuario, codigo_empresa)
);

-- Raw error texts (a piece of the engine's message) and what users are told instead.
CREATE TABLE korva.mensagem_erro (
    id_mensagem_erro integer PRIMARY KEY,
    padrao varchar(200) NOT NULL,
    mensagem varchar(2000) NOT NULL
);

CREATE TABLE korva.korva_session_sessao (
    sessao_pid integer NOT NULL DEFAULT pg_backend_pid(),
    sessao_inicio timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
    name varchar(200) NOT NULL,
    c_value varchar(4000),
    n_value numeric
);
CREATE INDEX korva_session_sessao_chave ON korva.korva_session_sessao (sessao_pid, sessao_inicio);
CREATE VIEW korva.korva_session AS
    SELECT name, c_value, n_value FROM korva.korva_session_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();

CREATE TABLE korva.clausula_in_sessao (
    sessao_pid integer NOT NULL DEFAULT pg_backend_pid(),
    sessao_inicio timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
    chave integer NOT NULL,
    numero numeric,
    data date,
    caracter varchar(4000)
);
CREATE INDEX clausula_in_sessao_chave ON korva.clausula_in_sessao (sessao_pid, sessao_inicio, chave);
CREATE VIEW korva.clausula_in AS
    SELECT chave, numero, data, caracter FROM korva.clausula_in_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();

-- Finance: banks, agencies, accounts, kinds, histories, customers, parameters

CREATE TABLE korva_fin.banco (
    codigo_banco integer PRIMARY KEY,
    nome varchar(60) NOT NULL
);

CREATE TABLE korva_fin.agencia (
    sequencial_agencia integer PRIMARY KEY,
    codigo_agencia integer NOT NULL,
    digito varchar(2),
    nome varchar(60) NOT NULL,
    codigo_banco integer NOT NULL REFERENCES korva_fin.banco
);
CREATE INDEX agencia_banco ON korva_fin.agencia (codigo_banco, codigo_agencia);

CREATE TABLE korva_fin.conta_corrente (
    sequencial_conta_corrente integer PRIMARY KEY,
    numero_conta bigint NOT NULL,
    digito varchar(2),
    nome varchar(60) NOT NULL,
    sequencial_agencia integer NOT NULL REFERENCES korva_fin.agencia,
    codigo_empresa integer NOT NULL REFERENCES korva_fis.empresa,
    ativa char(1) NOT NULL DEFAULT 'S' CHECK (ativa IN ('S', 'N')),
    formato_conta_arquivo_ofx varchar(40),
    posicao_final_tag_memo_ofx integer
);
CREATE INDEX conta_corrente_empresa ON korva_fin.conta_corrente (codigo_empresa, numero_conta);
CREATE INDEX conta_corrente_agencia ON korva_fin.conta_corrente (sequencial_agencia, numero_conta);

CREATE TABLE korva_fin.especie_movimento (
    codigo_especie_movimento varchar(5) PRIMARY KEY,
    descricao varchar(60) NOT NULL,
    tipo char(1) CHECK (tipo IN ('D', 'C')),
    compensacao smallint NOT NULL DEFAULT 0
);

CREATE TABLE korva_fin.historico_bancario (
    codigo_historico_bancario integer PRIMARY KEY,
    descricao varchar(60) NOT NULL,
    gerar_movimento_bancario smallint,
    gera_credito_indefinido smallint,
    codigo_especie_movimento varchar(5) REFERENCES korva_fin.especie_movimento,
    permite_alterar_especie smallint,
    codigo_empenho bigint REFERENCES korva_ger.empenho,
    permite_alterar_empenho smallint,
    codigo_objeto_custo integer REFERENCES korva_ger.objeto_custo,
    permite_alterar_objeto_custo smallint
);

CREATE TABLE korva_fin.historico_conciliacao_extrato (
    id_historico_conciliacao_extrato integer PRIMARY KEY,
    codigo_banco integer NOT NULL REFERENCES korva_fin.banco,
    historico_correspondente varchar(100),
    forma_busca_hist_bancario smallint NOT NULL DEFAULT 0 CHECK (forma_busca_hist_bancario IN (0, 1)),
    codigo_historico_bancario integer REFERENCES korva_fin.historico_bancario,
    codigo_historico_bancario_deb integer REFERENCES korva_fin.historico_bancario (codigo_historico_bancario),
    atualiza_extrato smallint
);
CREATE INDEX historico_conciliacao_banco
    ON korva_fin.historico_conciliacao_extrato (codigo_banco, historico_correspondente);

CREATE TABLE korva_fin.cliente (
    codigo_cliente integer PRIMARY KEY,
    razao_social varchar(100) NOT NULL,
    cnpj_cpf varchar(18)
);

CREATE TABLE korva_fin.parametros (
    codigo_empresa integer PRIMARY KEY REFERENCES korva_fis.empresa,
    bloquear_alteracao_extrato_imp smallint
);

-- Bank statements

CREATE SEQUENCE korva_fin.sq_extrato_bancario START WITH 1;
CREATE SEQUENCE korva_fin.sq_extrato_bancario_item START WITH 1;

CREATE TABLE korva_fin.extrato_bancario (
    id_extrato_bancario bigint PRIMARY KEY,
    sequencial_conta_corrente integer NOT NULL REFERENCES korva_fin.conta_corrente,
    data_movimento date NOT NULL,
    situacao char(1) NOT NULL DEFAULT 'A' CHECK (situacao IN ('A', 'D', 'C')),
    origem char(1) CHECK (origem IN ('M', 'A')),
    data_criacao timestamp(0),
    usuario_criacao varchar(60),
    data_conciliacao timestamp(0),
    usuario_conciliacao varchar(60),
    arquivo_importado bytea
);
CREATE INDEX extrato_bancario_conta_data
    ON korva_fin.extrato_bancario (sequencial_conta_corrente, data_movimento);

CREATE TABLE korva_fin.extrato_bancario_item (
    id_extrato_bancario_item bigint PRIMARY KEY,
    id_extrato_bancario bigint NOT NULL REFERENCES korva_fin.extrato_bancario ON DELETE CASCADE,
    codigo_historico_bancario integer REFERENCES korva_fin.historico_bancario,
    documento varchar(100),
    valor numeric(15, 2) NOT NULL CHECK (valor >= 0),
    codigo_especie_movimento varchar(5) REFERENCES korva_fin.especie_movimento,
    codigo_empenho bigint REFERENCES korva_ger.empenho,
    codigo_objeto_custo integer REFERENCES korva_ger.objeto_custo,
    codigo_cliente integer REFERENCES korva_fin.cliente,
    origem char(1) CHECK (origem IN ('M', 'A')),
    id_movimento_gerado bigint
);
CREATE INDEX extrato_bancario_item_extrato ON korva_fin.extrato_bancario_item (id_extrato_bancario);

-- Import working tables, private to the session that fills them

CREATE TABLE korva_fin.temp_extrato_bancario_sessao (
    sessao_pid integer NOT NULL DEFAULT pg_backend_pid(),
    sessao_inicio timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
    banco integer,
    agencia integer,
    digito_agencia varchar(1),
    conta bigint,
    digito_conta varchar(2),
    data_lancamento date,
    valor numeric(15, 2),
    tipo char(1),
    historico varchar(255),
    numero_documento varchar(255),
    saldo_inicial numeric(15, 2),
    total_debito numeric(15, 2),
    total_credito numeric(15, 2)
);
CREATE INDEX temp_extrato_bancario_data
    ON korva_fin.temp_extrato_bancario_sessao (sessao_pid, sessao_inicio, data_lancamento);
CREATE VIEW korva_fin.temp_extrato_bancario AS
    SELECT banco, agencia, digito_agencia, conta, digito_conta, data_lancamento, valor, tipo,
           historico, numero_documento, saldo_inicial, total_debito, total_credito
      FROM korva_fin.temp_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();

CREATE TABLE korva_fin.temp_erro_extrato_bancario_sessao (
    sessao_pid integer NOT NULL DEFAULT pg_backend_pid(),
    sessao_inicio timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
    erro varchar(1000),
    solucao varchar(2000),
    tipo char(1),
    historico varchar(255),
    numero_documento varchar(255),
    data_movimento date
);
CREATE INDEX temp_erro_extrato_bancario_chave
    ON korva_fin.temp_erro_extrato_bancario_sessao (sessao_pid, sessao_inicio, data_movimento);
CREATE VIEW korva_fin.temp_erro_extrato_bancario AS
    SELECT erro, solucao, tipo, historico, numero_documento, data_movimento
      FROM korva_fin.temp_erro_extrato_bancario_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();

-- Accounting inconsistencies: written and emptied by the session whose accounting failed.
CREATE TABLE korva_fis.inconsistencia_contabilizacao_sessao (
    sessao_pid integer NOT NULL DEFAULT pg_backend_pid(),
    sessao_inicio timestamptz NOT NULL DEFAULT korva.inicio_sessao(),
    codigo_empresa integer,
    data date,
    chave bigint,
    especie varchar(60),
    documento varchar(100),
    descricao_erro text
);
CREATE INDEX inconsistencia_contabilizacao_chave
    ON korva_fis.inconsistencia_contabilizacao_sessao (sessao_pid, sessao_inicio);
CREATE VIEW korva_fis.inconsistencia_contabilizacao AS
    SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
      FROM korva_fis.inconsistencia_contabilizacao_sessao
     WHERE sessao_pid = pg_backend_pid() AND sessao_inicio = korva.inicio_sessao();

CREATE TRIGGER limpa_sessoes BEFORE DELETE ON korva.korva_session_sessao
    FOR EACH STATEMENT EXECUTE FUNCTION korva.limpa_sessoes_encerradas();
CREATE TRIGGER limpa_sessoes BEFORE DELETE ON korva.clausula_in_sessao
    FOR EACH STATEMENT EXECUTE FUNCTION korva.limpa_sessoes_encerradas();
CREATE TRIGGER limpa_sessoes BEFORE DELETE ON korva_fin.temp_extrato_bancario_sessao
    FOR EACH STATEMENT EXECUTE FUNCTION korva.limpa_sessoes_encerradas();
CREATE TRIGGER limpa_sessoes BEFORE DELETE ON korva_fin.temp_erro_extrato_bancario_sessao
    FOR EACH STATEMENT EXECUTE FUNCTION korva.limpa_sessoes_encerradas();
CREATE TRIGGER limpa_sessoes BEFORE DELETE ON korva_fis.inconsistencia_contabilizacao_sessao
    FOR EACH STATEMENT EXECUTE FUNCTION korva.limpa_sessoes_encerradas();

-- Session routines

CREATE FUNCTION korva.usuario_atual() RETURNS varchar
LANGUAGE sql STABLE AS $$ SELECT upper(session_user::text)::varchar $$;

CREATE FUNCTION korva.set_nls_parameters() RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('DateStyle', 'ISO, DMY', false);
    PERFORM set_config('IntervalStyle', 'postgres', false);
    PERFORM set_config('korva.idioma', 'pt_BR', false);
END
$$;

CREATE FUNCTION pkg_korva.set_empresa(empresa numeric) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('korva.empresa', coalesce(trunc(empresa)::bigint::text, ''), false);
END
$$;

CREATE FUNCTION pkg_korva.get_empresa() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT nullif(current_setting('korva.empresa', true), '')::integer
$$;

CREATE FUNCTION pkg_korva.get_no_insert() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT no_insert::integer FROM korva.usuario WHERE upper(usuario) = korva.usuario_atual()
$$;

CREATE FUNCTION pkg_korva.get_no_update() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT no_update::integer FROM korva.usuario WHERE upper(usuario) = korva.usuario_atual()
$$;

CREATE FUNCTION pkg_korva.get_no_delete() RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT no_delete::integer FROM korva.usuario WHERE upper(usuario) = korva.usuario_atual()
$$;

CREATE FUNCTION korva.permissao_empresa(codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM korva.usuario_empresa u
                              WHERE upper(u.usuario) = korva.usuario_atual()
                                AND u.codigo_empresa = permissao_empresa.codigo_empresa)
                THEN 1 ELSE 0 END
$$;

CREATE FUNCTION korva.so_numero(texto text) RETURNS varchar
LANGUAGE sql IMMUTABLE AS $$
    SELECT nullif(regexp_replace(texto, '[^0-9]', '', 'g'), '')::varchar
$$;

-- The first pattern, in key order, found in the raw text decides; unknown texts pass unchanged.
CREATE FUNCTION pkg_erro.mensagem_erro(texto text) RETURNS varchar
LANGUAGE sql STABLE AS $$
    SELECT coalesce((SELECT m.mensagem FROM korva.mensagem_erro m
                      WHERE strpos(lower(texto), lower(m.padrao)) > 0
                      ORDER BY m.id_mensagem_erro LIMIT 1), texto)::varchar
$$;

CREATE FUNCTION pkg_conta_contabil.possui_filhos(codigo_conta_contabil numeric) RETURNS integer
LANGUAGE sql STABLE AS $$
    SELECT count(*)::integer FROM korva_fis.conta_contabil c
     WHERE c.codigo_conta_contabil_pai = possui_filhos.codigo_conta_contabil
$$;

CREATE FUNCTION pkg_extrato_bancario.exclui_extrato_bancario(id_extrato_bancario numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_situacao char(1);
BEGIN
    SELECT e.situacao INTO v_situacao FROM korva_fin.extrato_bancario e
     WHERE e.id_extrato_bancario = exclui_extrato_bancario.id_extrato_bancario FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Extrato bancário % não encontrado!', id_extrato_bancario;
    END IF;
    IF v_situacao = 'C' THEN
        RAISE EXCEPTION 'Extrato bancário conciliado não pode ser excluído! Desfaça a conciliação antes.';
    END IF;
    DELETE FROM korva_fin.extrato_bancario e
     WHERE e.id_extrato_bancario = exclui_extrato_bancario.id_extrato_bancario;
END
$$;

CREATE FUNCTION pkg_extrato_bancario_item.desfazer_conciliacao(id_extrato_bancario numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
    v_situacao char(1);
BEGIN
    SELECT e.situacao INTO v_situacao FROM korva_fin.extrato_bancario e
     WHERE e.id_extrato_bancario = desfazer_conciliacao.id_extrato_bancario FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Extrato bancário % não encontrado!', id_extrato_bancario;
    END IF;
    IF v_situacao NOT IN ('C', 'D') THEN
        RAISE EXCEPTION 'Extrato bancário não está conciliado!';
    END IF;
    UPDATE korva_fin.extrato_bancario e
       SET situacao = 'A', data_conciliacao = NULL, usuario_conciliacao = NULL
     WHERE e.id_extrato_bancario = desfazer_conciliacao.id_extrato_bancario;
END
$$;

-- Online accounting. A failure must leave its inconsistencies behind although the statement that
-- failed is rolled back, and PL/pgSQL keeps no session memory that survives that rollback except
-- prepared statements: each pending inconsistency is one, an INSERT made only of numbers, dates
-- and hex-encoded text, run and dropped by grava_inconsistencia.
CREATE SEQUENCE korva_fis.sq_inconsistencia_pendente;

CREATE FUNCTION korva_fis.texto_hex(texto text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN texto IS NULL THEN 'NULL'
                ELSE 'convert_from(decode(''' || encode(convert_to(texto, 'UTF8'), 'hex')
                     || ''', ''hex''), ''UTF8'')' END
$$;

CREATE FUNCTION korva_fis.registra_inconsistencia_pendente(
    p_empresa integer, p_data date, p_chave bigint, p_especie text, p_documento text,
    p_descricao text) RETURNS void
LANGUAGE plpgsql AS $$
BEGIN
    EXECUTE format('PREPARE %I AS INSERT INTO korva_fis.inconsistencia_contabilizacao '
                   '(codigo_empresa, data, chave, especie, documento, descricao_erro) '
                   'VALUES (%s, %s, %s, %s, %s, %s)',
                   'korva_ctb_pendente_' || nextval('korva_fis.sq_inconsistencia_pendente'),
                   coalesce(p_empresa::text, 'NULL'),
                   CASE WHEN p_data IS NULL THEN 'NULL'
                        ELSE 'DATE ''' || to_char(p_data, 'YYYY-MM-DD') || '''' END,
                   coalesce(p_chave::text, 'NULL'),
                   korva_fis.texto_hex(p_especie), korva_fis.texto_hex(p_documento),
                   korva_fis.texto_hex(p_descricao));
END
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT name FROM pg_prepared_statements
              WHERE left(name, 19) = 'korva_ctb_pendente_' ORDER BY prepare_time, name LOOP
        EXECUTE format('EXECUTE %I', r.name);
        EXECUTE format('DEALLOCATE %I', r.name);
    END LOOP;
END
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE plpgsql AS $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT name FROM pg_prepared_statements
              WHERE left(name, 19) = 'korva_ctb_pendente_' LOOP
        EXECUTE format('DEALLOCATE %I', r.name);
    END LOOP;
END
$$;

-- Statement triggers

CREATE FUNCTION korva_fin.extrato_bancario_criacao() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    NEW.data_criacao := localtimestamp(0);
    NEW.usuario_criacao := korva.usuario_atual();
    RETURN NEW;
END
$$;

CREATE TRIGGER extrato_bancario_criacao BEFORE INSERT ON korva_fin.extrato_bancario
    FOR EACH ROW EXECUTE FUNCTION korva_fin.extrato_bancario_criacao();

-- An item whose history generates a bank movement is accounted at once; a commitment without
-- a ledger account cannot be.
CREATE FUNCTION korva_fin.extrato_bancario_item_contabiliza() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_empresa integer;
    v_data date;
BEGIN
    IF NEW.codigo_empenho IS NULL
       OR NOT EXISTS (SELECT 1 FROM korva_fin.historico_bancario h
                       WHERE h.codigo_historico_bancario = NEW.codigo_historico_bancario
                         AND h.gerar_movimento_bancario = 1)
       OR NOT EXISTS (SELECT 1 FROM korva_ger.empenho e
                       WHERE e.codigo_empenho = NEW.codigo_empenho
                         AND NOT EXISTS (SELECT 1 FROM korva_fis.conta_contabil c
                                          WHERE c.codigo_conta_contabil = e.id_conta_contabil)) THEN
        RETURN NEW;
    END IF;
    SELECT c.codigo_empresa, e.data_movimento INTO v_empresa, v_data
      FROM korva_fin.extrato_bancario e
      JOIN korva_fin.conta_corrente c ON c.sequencial_conta_corrente = e.sequencial_conta_corrente
     WHERE e.id_extrato_bancario = NEW.id_extrato_bancario;
    PERFORM korva_fis.registra_inconsistencia_pendente(
        v_empresa, v_data, NEW.id_extrato_bancario_item, 'EXTRATO BANCARIO', NEW.documento,
        'Empenho ' || NEW.codigo_empenho || ' sem conta contábil: o lançamento '
        || NEW.id_extrato_bancario_item || ' do extrato ' || NEW.id_extrato_bancario
        || ' gera movimento bancário e não pôde ser contabilizado.');
    RAISE EXCEPTION 'CTB_ONLINE: Erro na contabilização on-line do lançamento % do extrato bancário.',
        NEW.id_extrato_bancario_item;
END
$$;

CREATE TRIGGER extrato_bancario_item_contabiliza
    BEFORE INSERT OR UPDATE OF codigo_historico_bancario, codigo_empenho, valor
    ON korva_fin.extrato_bancario_item
    FOR EACH ROW EXECUTE FUNCTION korva_fin.extrato_bancario_item_contabiliza();

INSERT INTO korva.config_korva (id, plano_contas_unificado) VALUES (1, 0);

-- The users' role (its password, where it has one, is a deployment setting). Working rows are
-- reached only through the session views: the tables behind them stay closed.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user')
       AND EXISTS (SELECT 1 FROM pg_roles WHERE rolname = current_user
                                             AND (rolsuper OR rolcreaterole)) THEN
        BEGIN
            CREATE ROLE korva_user NOLOGIN;
        EXCEPTION WHEN duplicate_object OR unique_violation THEN
            NULL; -- another database of the cluster made it at the same moment
        END;
    END IF;
    IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
        GRANT USAGE ON SCHEMA korva, korva_fin, korva_ger, korva_fis, pkg_korva, pkg_erro,
            pkg_inconsistencia_contabil, pkg_extrato_bancario, pkg_extrato_bancario_item,
            pkg_conta_contabil TO korva_user;
        GRANT SELECT, INSERT, UPDATE, DELETE
            ON ALL TABLES IN SCHEMA korva, korva_fin, korva_ger, korva_fis TO korva_user;
        REVOKE ALL ON korva.korva_session_sessao, korva.clausula_in_sessao,
            korva_fin.temp_extrato_bancario_sessao, korva_fin.temp_erro_extrato_bancario_sessao,
            korva_fis.inconsistencia_contabilizacao_sessao, korva.versao_esquema FROM korva_user;
        GRANT SELECT ON korva.versao_esquema TO korva_user;
        GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA korva_fin, korva_fis TO korva_user;
        GRANT SELECT ON public.dual TO korva_user;
    END IF;
END
$$;
