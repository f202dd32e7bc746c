-- Step 7: texts of a statement file are kept whole. A bank's description or document number has
-- no length a file must keep to, and the embedded engine keeps them as they come, so the working
-- tables, the items and the accounting inconsistencies that repeat an item's document hold text
-- here too: a long MEMO or FITID never makes the import or the posting fail on this engine alone.
-- The session views over the working tables are made again around the change of type, each from
-- its own definition as the steps before left it, as security barriers, with their users' rights.
DO $$
DECLARE
    vistas text[] := ARRAY['korva_fin.temp_extrato_bancario',
                           'korva_fin.temp_erro_extrato_bancario',
                           'korva_fis.inconsistencia_contabilizacao'];
    definicoes text[] := '{}';
    i integer;
BEGIN
    FOR i IN 1 .. array_length(vistas, 1) LOOP
        definicoes := definicoes
            || regexp_replace(pg_get_viewdef(vistas[i]::regclass), ';\s*$', '');
    END LOOP;
    FOR i IN 1 .. array_length(vistas, 1) LOOP
        EXECUTE format('DROP VIEW %s', vistas[i]);
    END LOOP;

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

    FOR i IN 1 .. array_length(vistas, 1) LOOP
        EXECUTE format('CREATE VIEW %s WITH (security_barrier) AS %s', vistas[i], definicoes[i]);
        IF EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_user') THEN
            EXECUTE format('GRANT SELECT, INSERT, UPDATE, DELETE ON %s TO korva_user', vistas[i]);
        END IF;
    END LOOP;
END
$$;
