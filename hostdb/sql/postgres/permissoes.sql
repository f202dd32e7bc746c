-- The users' role: it reads what the module reads and writes only what the module writes.
-- Applied after every create and upgrade, so that a role made afterwards gets the grants of the
-- current schema.
REVOKE ALL ON ALL TABLES IN SCHEMA korva, korva_fin, korva_ger, korva_fis FROM korva_user;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA korva, korva_fin, korva_ger, korva_fis FROM korva_user;

GRANT USAGE ON SCHEMA korva, korva_fin, korva_ger, korva_fis, pkg_korva, pkg_erro,
    pkg_inconsistencia_contabil, pkg_extrato_bancario, pkg_extrato_bancario_item,
    pkg_conta_contabil TO korva_user;
GRANT SELECT ON ALL TABLES IN SCHEMA korva, korva_fin, korva_ger, korva_fis TO korva_user;
GRANT SELECT ON public.dual TO korva_user;

-- Working rows are reached only through the session views.
REVOKE ALL ON korva.korva_session_sessao, korva.clausula_in_sessao, korva.sessao_registro,
    korva_fin.temp_extrato_bancario_sessao, korva_fin.temp_erro_extrato_bancario_sessao,
    korva_fis.inconsistencia_contabilizacao_sessao FROM korva_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON korva.korva_session, korva.clausula_in,
    korva_fin.temp_extrato_bancario, korva_fin.temp_erro_extrato_bancario,
    korva_fis.inconsistencia_contabilizacao TO korva_user;
GRANT USAGE ON SEQUENCE korva_fin.temp_erro_extrato_bancario_sessao_ordem_seq,
    korva_fis.sq_inconsistencia_pendente TO korva_user;

-- Statements and items, under their row security. The reconciliation columns belong to the
-- reconciliation and to its undo routine, not to the users.
GRANT INSERT, DELETE ON korva_fin.extrato_bancario, korva_fin.extrato_bancario_item TO korva_user;
GRANT UPDATE (sequencial_conta_corrente, data_movimento, origem, arquivo_importado)
    ON korva_fin.extrato_bancario TO korva_user;
GRANT UPDATE ON korva_fin.extrato_bancario_item TO korva_user;
GRANT USAGE, SELECT ON SEQUENCE korva_fin.sq_extrato_bancario, korva_fin.sq_extrato_bancario_item
    TO korva_user;
