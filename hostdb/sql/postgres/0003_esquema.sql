-- Step 3: the clean-up of ended sessions' rows skips the rows another session is deleting at
-- the same moment. Those rows are on their way out anyway, and waiting for them would keep one
-- user's import or posting waiting for as long as another user's import stays open.
CREATE OR REPLACE FUNCTION korva.limpa_sessoes_encerradas() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog AS $$
BEGIN
    IF pg_trigger_depth() > 1 THEN
        RETURN NULL;
    END IF;
    EXECUTE format('DELETE FROM %I.%I t WHERE t.ctid = ANY (ARRAY(SELECT s.ctid FROM %I.%I s '
                   'WHERE NOT EXISTS (SELECT 1 FROM pg_stat_activity a '
                   'WHERE a.pid = s.sessao_pid AND (a.backend_start = s.sessao_inicio '
                   'OR a.backend_start IS NULL)) FOR UPDATE SKIP LOCKED))',
                   TG_TABLE_SCHEMA, TG_TABLE_NAME, TG_TABLE_SCHEMA, TG_TABLE_NAME);
    RETURN NULL;
END
$$;
