-- Step 6: the server decides who may touch which company's books.
--
-- The session key no longer comes from the server's activity view, which hides other roles'
-- sessions from an owner that is not a superuser. A session draws its key the first time it
-- needs one and keeps it in a temporary table of the schema owner's: the session's user can
-- read it only through korva.inicio_sessao() and can neither write nor drop it. The registry
-- holds the key of every pid, so that the clean-up tells a live session from an ended one whose
-- pid the server handed out again.

CREATE TABLE korva.sessao_registro (
    sessao_pid integer PRIMARY KEY,
    sessao_inicio timestamptz NOT NULL
);

CREATE OR REPLACE FUNCTION korva.inicio_sessao() RETURNS timestamptz
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_tabela oid := pg_catalog.to_regclass('pg_temp.korva_chave_sessao');
    v_inicio timestamptz;
BEGIN
    IF v_tabela IS NOT NULL THEN
        -- A table of that name made by the session's user would let her choose another
        -- session's key.
        IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_class c
                         JOIN pg_catalog.pg_roles r ON r.oid = c.relowner
                        WHERE c.oid = v_tabela AND r.rolname = current_user) THEN
            RAISE EXCEPTION 'Chave de sessão inválida: a tabela temporária korva_chave_sessao '
                            'não foi criada pelo sistema.';
        END IF;
        SELECT k.inicio INTO v_inicio FROM pg_temp.korva_chave_sessao k;
        IF FOUND THEN
            RETURN v_inicio;
        END IF;
    ELSE
        CREATE TEMPORARY TABLE korva_chave_sessao (inicio timestamptz NOT NULL);
    END IF;
    v_inicio := pg_catalog.clock_timestamp();
    INSERT INTO pg_temp.korva_chave_sessao (inicio) VALUES (v_inicio);
    INSERT INTO korva.sessao_registro (sessao_pid, sessao_inicio)
    VALUES (pg_catalog.pg_backend_pid(), v_inicio)
    ON CONFLICT (sessao_pid) DO UPDATE SET sessao_inicio = EXCLUDED.sessao_inicio;
    RETURN v_inicio;
END
$$;

-- Rows whose session is no longer the one registered for a live pid are removed.
CREATE OR REPLACE FUNCTION korva.limpa_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN NULL;
    END IF;
    EXECUTE format('DELETE FROM %I.%I t WHERE t.ctid = ANY (ARRAY(SELECT s.ctid FROM %I.%I s '
                   'WHERE NOT EXISTS (SELECT 1 FROM korva.sessao_registro r '
                   'JOIN pg_catalog.pg_stat_activity a ON a.pid = r.sessao_pid '
                   'WHERE r.sessao_pid = s.sessao_pid AND r.sessao_inicio = s.sessao_inicio) '
                   'FOR UPDATE SKIP LOCKED))',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME, TG_TABLE_SCHEMA, TG_TABLE_NAME);
    DELETE FROM korva.sessao_registro r
     WHERE r.ctid = ANY (ARRAY(SELECT s.ctid FROM korva.sessao_registro s
                                WHERE NOT EXISTS (SELECT 1 FROM pg_catalog.pg_stat_activity a
                                                   WHERE a.pid = s.sessao_pid)
                                FOR UPDATE SKIP LOCKED));
    RETURN NULL;
END
$$;

-- A condition of a query that reads a session view runs only on the session's own rows.
ALTER VIEW korva.korva_session SET (security_barrier = true);
ALTER VIEW korva.clausula_in SET (security_barrier = true);
ALTER VIEW korva_fin.temp_extrato_bancario SET (security_barrier = true);
ALTER VIEW korva_fin.temp_erro_extrato_bancario SET (security_barrier = true);
ALTER VIEW korva_fis.inconsistencia_contabilizacao SET (security_barrier = true);

-- Whether the session's user is the administrator of the system's schemas (their owner, a
-- superuser or a role that skips row security): the routines then check no company.
CREATE FUNCTION korva.administrador() RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM pg_catalog.pg_roles r
                    WHERE r.rolname = session_user AND (r.rolsuper OR r.rolbypassrls))
        OR pg_catalog.pg_has_role(session_user,
                                  (SELECT n.nspowner FROM pg_catalog.pg_namespace n
                                    WHERE n.nspname = 'korva'), 'MEMBER')
$$;

-- The accounts of the companies the session's user may work with.
CREATE FUNCTION korva_fin.contas_permitidas() RETURNS SETOF integer
LANGUAGE sql STABLE AS $$
    SELECT c.sequencial_conta_corrente
      FROM korva_fin.conta_corrente c
      JOIN korva.usuario_empresa u ON u.codigo_empresa = c.codigo_empresa
     WHERE upper(u.usuario) = korva.usuario_atual()
$$;

-- A right of the user's row: 1 refuses, anything else allows.
CREATE FUNCTION korva.permite(recusa integer) RETURNS boolean
LANGUAGE sql IMMUTABLE AS $$ SELECT coalesce(recusa, 0) <> 1 $$;

-- Row security of statements and items: the companies of korva.usuario_empresa and the user's
-- insert, change and delete rights. An item belongs to the company of its statement, which the
-- statement's own policy decides when the item's condition reads it.
ALTER TABLE korva_fin.extrato_bancario ENABLE ROW LEVEL SECURITY;
ALTER TABLE korva_fin.extrato_bancario_item ENABLE ROW LEVEL SECURITY;

CREATE POLICY extrato_leitura ON korva_fin.extrato_bancario FOR SELECT
    USING (sequencial_conta_corrente IN (SELECT korva_fin.contas_permitidas()));
CREATE POLICY extrato_inclusao ON korva_fin.extrato_bancario FOR INSERT
    WITH CHECK (sequencial_conta_corrente IN (SELECT korva_fin.contas_permitidas())
                AND korva.permite((SELECT pkg_korva.get_no_insert())));
CREATE POLICY extrato_alteracao ON korva_fin.extrato_bancario FOR UPDATE
    USING (sequencial_conta_corrente IN (SELECT korva_fin.contas_permitidas())
           AND korva.permite((SELECT pkg_korva.get_no_update())))
    WITH CHECK (sequencial_conta_corrente IN (SELECT korva_fin.contas_permitidas()));
CREATE POLICY extrato_exclusao ON korva_fin.extrato_bancario FOR DELETE
    USING (sequencial_conta_corrente IN (SELECT korva_fin.contas_permitidas())
           AND korva.permite((SELECT pkg_korva.get_no_delete())));

CREATE POLICY item_leitura ON korva_fin.extrato_bancario_item FOR SELECT
    USING (EXISTS (SELECT 1 FROM korva_fin.extrato_bancario e
                    WHERE e.id_extrato_bancario = extrato_bancario_item.id_extrato_bancario));
CREATE POLICY item_inclusao ON korva_fin.extrato_bancario_item FOR INSERT
    WITH CHECK (EXISTS (SELECT 1 FROM korva_fin.extrato_bancario e
                         WHERE e.id_extrato_bancario = extrato_bancario_item.id_extrato_bancario)
                AND korva.permite((SELECT pkg_korva.get_no_insert())));
CREATE POLICY item_alteracao ON korva_fin.extrato_bancario_item FOR UPDATE
    USING (EXISTS (SELECT 1 FROM korva_fin.extrato_bancario e
                    WHERE e.id_extrato_bancario = extrato_bancario_item.id_extrato_bancario)
           AND korva.permite((SELECT pkg_korva.get_no_update())))
    WITH CHECK (EXISTS (SELECT 1 FROM korva_fin.extrato_bancario e
                         WHERE e.id_extrato_bancario = extrato_bancario_item.id_extrato_bancario));
CREATE POLICY item_exclusao ON korva_fin.extrato_bancario_item FOR DELETE
    USING (EXISTS (SELECT 1 FROM korva_fin.extrato_bancario e
                    WHERE e.id_extrato_bancario = extrato_bancario_item.id_extrato_bancario)
           AND korva.permite((SELECT pkg_korva.get_no_delete())));

-- The statement a routine acts on, locked, after the checks of the session's user: it exists,
-- its company is one of the user's and the user has the right the routine needs.
CREATE FUNCTION pkg_extrato_bancario.extrato_do_usuario(id_extrato_bancario numeric,
                                                        direito text)
RETURNS char LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_situacao char(1);
    v_empresa integer;
    v_recusa integer;
BEGIN
    SELECT e.situacao, c.codigo_empresa INTO v_situacao, v_empresa
      FROM korva_fin.extrato_bancario e
      JOIN korva_fin.conta_corrente c ON c.sequencial_conta_corrente = e.sequencial_conta_corrente
     WHERE e.id_extrato_bancario = extrato_do_usuario.id_extrato_bancario
       FOR UPDATE OF e;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Extrato bancário % não encontrado!', id_extrato_bancario;
    END IF;
    IF korva.administrador() THEN
        RETURN v_situacao;
    END IF;
    IF korva.permissao_empresa(v_empresa) <> 1 THEN
        RAISE EXCEPTION 'Sem permissão: o usuário % não tem acesso à empresa % do extrato bancário %.',
            korva.usuario_atual(), v_empresa, id_extrato_bancario;
    END IF;
    v_recusa := CASE direito WHEN 'alterar' THEN pkg_korva.get_no_update()
                             WHEN 'excluir' THEN pkg_korva.get_no_delete() END;
    IF NOT korva.permite(v_recusa) THEN
        RAISE EXCEPTION 'Sem permissão: o usuário % não tem direito de % extratos bancários.',
            korva.usuario_atual(), direito;
    END IF;
    RETURN v_situacao;
END
$$;
REVOKE ALL ON FUNCTION pkg_extrato_bancario.extrato_do_usuario(numeric, text) FROM PUBLIC;

CREATE OR REPLACE FUNCTION pkg_extrato_bancario.exclui_extrato_bancario(id_extrato_bancario numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF pkg_extrato_bancario.extrato_do_usuario(id_extrato_bancario, 'excluir') = 'C' THEN
        RAISE EXCEPTION 'Extrato bancário conciliado não pode ser excluído! Desfaça a conciliação antes.';
    END IF;
    DELETE FROM korva_fin.extrato_bancario e
     WHERE e.id_extrato_bancario = exclui_extrato_bancario.id_extrato_bancario;
END
$$;

CREATE OR REPLACE FUNCTION pkg_extrato_bancario_item.desfazer_conciliacao(id_extrato_bancario numeric)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF pkg_extrato_bancario.extrato_do_usuario(id_extrato_bancario, 'alterar')
       NOT IN ('C', 'D') THEN
        RAISE EXCEPTION 'Extrato bancário não está conciliado!';
    END IF;
    UPDATE korva_fin.extrato_bancario e
       SET situacao = 'A', data_conciliacao = NULL, usuario_conciliacao = NULL
     WHERE e.id_extrato_bancario = desfazer_conciliacao.id_extrato_bancario;
END
$$;
