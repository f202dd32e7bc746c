<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="pt_BR">
<context>
    <name>AccountingInconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Accounting Posting Inconsistencies</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Period:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Page:</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 to %2</translation>
    </message>
</context>
<context>
    <name>ConferenceReport</name>
    <message>
        <source>Conferência Extrato Bancário</source>
        <translation>Bank Statement Check</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Conta Corrente:</source>
        <translation>Current Account:</translation>
    </message>
    <message>
        <source>Banco:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Agência:</source>
        <translation>Branch:</translation>
    </message>
    <message>
        <source>Situação:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Objeto</source>
        <translation>Object</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Total Débito:</source>
        <translation>Total Debit:</translation>
    </message>
    <message>
        <source>Total Crédito:</source>
        <translation>Total Credit:</translation>
    </message>
    <message>
        <source>Itens: %1</source>
        <translation>Items: %1</translation>
    </message>
</context>
<context>
    <name>ExtratoItemRules</name>
    <message>
        <source>O Extrato Bancário não está em aberto. O Histórico não pode ser alterado. !</source>
        <translation>The Bank Statement is not open. The History cannot be changed. !</translation>
    </message>
    <message>
        <source>Histórico Bancário inexistente !</source>
        <translation>Bank History does not exist !</translation>
    </message>
    <message>
        <source>Espécie de Movimento inexistente !</source>
        <translation>Movement Kind does not exist !</translation>
    </message>
    <message>
        <source>O Histórico não pode ser alterado pois o novo historico Gera Crédito Indefinido, divergindo do anterior! Faça um novo lançamento</source>
        <translation>The History cannot be changed because the new history Generates Undefined Credit, unlike the previous one! Make a new entry</translation>
    </message>
    <message>
        <source>O Histórico não pode ser alterado pois o novo historico Não Gera Crédito Indefinido, divergindo do anterior! Faça um novo lançamento</source>
        <translation>The History cannot be changed because the new history Does Not Generate Undefined Credit, unlike the previous one! Make a new entry</translation>
    </message>
    <message>
        <source>Empenho não encontrado!!</source>
        <translation>Commitment not found!!</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>Commitment Deactivated!!</translation>
    </message>
    <message>
        <source>Empenho não ativado para Financeiro!!</source>
        <translation>Commitment not enabled for Finance!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo !</source>
        <translation>Cost Object is not Active !</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence a Conta Contábil informada !</source>
        <translation>Cost Object not registered or does not belong to the given Ledger Account !</translation>
    </message>
    <message>
        <source>Cliente não encontrado!</source>
        <translation>Customer not found!</translation>
    </message>
    <message>
        <source>Valor inválido. !</source>
        <translation>Invalid amount. !</translation>
    </message>
    <message>
        <source>Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de Espécie do Histórico anterior. Verifique!</source>
        <translation>When the Origin was Automatic, the History may Only be changed to one of the same movement Kind as the previous History. Please check!</translation>
    </message>
    <message>
        <source>Empenho não permitido!</source>
        <translation>Commitment not allowed!</translation>
    </message>
    <message>
        <source>O Histórico informado gera Movimento Bancário porém o Empenho não permite essa geração.</source>
        <translation>The given History generates a Bank Movement, but the Commitment does not allow it.</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence ao empenho informado !</source>
        <translation>Cost Object not registered or does not belong to the given commitment !</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !</source>
        <translation>Cost Object not registered or does not belong to the given Ledger Account !</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>Cost Object not allowed for this Ledger Account! Check the Allocation Table! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>Invalid Ledger Account, not belonging to the company or not visible in the Finance Module! It must be set up in the Chart of Accounts! </translation>
    </message>
    <message>
        <source>Valor acima do limite: no máximo 13 dígitos inteiros e 2 decimais (até 9.999.999.999.999,99).</source>
        <translation>Amount above the limit: at most 13 integer digits and 2 decimals (up to 9.999.999.999.999,99).</translation>
    </message>
</context>
<context>
    <name>ExtratoText</name>
    <message>
        <source>A conta corrente %1 da empresa %2 está inativa: não recebe importações.</source>
        <translation>Current account %1 of company %2 is inactive: it takes no imports.</translation>
    </message>
    <message>
        <source>validação</source>
        <translation>validation</translation>
    </message>
    <message>
        <source>mostra em JSON o que um arquivo de extrato fornece</source>
        <translation>shows as JSON what a statement file holds</translation>
    </message>
    <message>
        <source>importa um arquivo de extrato e lista as inconsistências</source>
        <translation>imports a statement file and lists the inconsistencies</translation>
    </message>
    <message>
        <source>grava em PDF ou xlsx um relatório de extratos</source>
        <translation>writes a statement report as PDF or xlsx</translation>
    </message>
    <message>
        <source>uso: extrato COMANDO [opções]
     extrato COMANDO --help
     extrato --help | --version
comandos:
</source>
        <translation>usage: extrato COMMAND [options]
       extrato COMMAND --help
       extrato --help | --version
commands:
</translation>
    </message>
    <message>
        <source>extrato: comando desconhecido: %1
</source>
        <translation>extrato: unknown command: %1
</translation>
    </message>
    <message>
        <source>uso: extrato dump --layout cnab237|cnab637|cnab|txt|ofx [--from dd/mm/yyyy --to dd/mm/yyyy] [--bank-code N] [--mask MASK] [--memo-end P] ARQUIVO
</source>
        <translation>usage: extrato dump --layout cnab237|cnab637|cnab|txt|ofx [--from dd/mm/yyyy --to dd/mm/yyyy] [--bank-code N] [--mask MASK] [--memo-end P] FILE
</translation>
    </message>
    <message>
        <source>Informe um arquivo.</source>
        <translation>Give one file.</translation>
    </message>
    <message>
        <source>Data inválida: use dd/mm/aaaa.</source>
        <translation>Invalid date: use dd/mm/yyyy.</translation>
    </message>
    <message>
        <source>A data inicial é maior que a data final.</source>
        <translation>The start date is after the end date.</translation>
    </message>
    <message>
        <source>Código de banco inválido.</source>
        <translation>Invalid bank code.</translation>
    </message>
    <message>
        <source>Posição final do MEMO inválida.</source>
        <translation>Invalid end position of MEMO.</translation>
    </message>
    <message>
        <source>Layout desconhecido: %1</source>
        <translation>Unknown layout: %1</translation>
    </message>
    <message>
        <source>uso: extrato import (--sqlite PASTA | --pg CONNINFO) [--user NOME] --company N
                    --account SEQUENCIAL_CONTA_CORRENTE --layout cnab237|cnab637|cnab|txt|ofx
                    [--from dd/mm/yyyy --to dd/mm/yyyy] [--post] [--progress] ARQUIVO
códigos de saída: 0 importado (com --post, gravado), 1 arquivo recusado, 2 chamada errada,
                  3 inconsistências (uma linha JSON cada), 4 falha do banco de dados,
                  5 feito, mas a saída não pôde ser escrita
</source>
        <translation>usage: extrato import (--sqlite FOLDER | --pg CONNINFO) [--user NAME] --company N
                      --account SEQUENCIAL_CONTA_CORRENTE --layout cnab237|cnab637|cnab|txt|ofx
                      [--from dd/mm/yyyy --to dd/mm/yyyy] [--post] [--progress] FILE
exit codes: 0 imported (with --post, posted), 1 file refused, 2 wrong call,
            3 inconsistencies (one JSON line each), 4 database failure,
            5 done, but the output could not be written
</translation>
    </message>
    <message>
        <source>Informe --sqlite PASTA ou --pg CONNINFO.</source>
        <translation>Give --sqlite FOLDER or --pg CONNINFO.</translation>
    </message>
    <message>
        <source>Informe a empresa com --company N.</source>
        <translation>Give the company with --company N.</translation>
    </message>
    <message>
        <source>Informe a conta corrente com --account SEQUENCIAL_CONTA_CORRENTE.</source>
        <translation>Give the current account with --account SEQUENCIAL_CONTA_CORRENTE.</translation>
    </message>
    <message>
        <source>Informe o layout com --layout.</source>
        <translation>Give the layout with --layout.</translation>
    </message>
    <message>
        <source>Informe as duas datas do período: --from e --to.</source>
        <translation>Give both dates of the period: --from and --to.</translation>
    </message>
    <message>
        <source>A conta corrente %1 não existe na empresa %2.</source>
        <translation>Current account %1 does not exist in company %2.</translation>
    </message>
    <message>
        <source>leitura</source>
        <translation>reading</translation>
    </message>
    <message>
        <source>gravação</source>
        <translation>posting</translation>
    </message>
    <message>
        <source>uso: extrato report statements|conference|inconsistencies (--sqlite PASTA | --pg CONNINFO) [--user NOME] --company N [--account SEQUENCIAL_CONTA_CORRENTE --from dd/mm/aaaa --to dd/mm/aaaa | --statement ID_EXTRATO_BANCARIO] --out ARQUIVO.pdf|ARQUIVO.xlsx
códigos de saída: 0 gravado, 1 arquivo não gravado, 2 chamada errada, 3 nada a imprimir,
                  4 falha do banco de dados
</source>
        <translation>usage: extrato report statements|conference|inconsistencies (--sqlite FOLDER | --pg CONNINFO) [--user NAME] --company N [--account SEQUENCIAL_CONTA_CORRENTE --from dd/mm/yyyy --to dd/mm/yyyy | --statement ID_EXTRATO_BANCARIO] --out FILE.pdf|FILE.xlsx
exit codes: 0 written, 1 file not written, 2 wrong call, 3 nothing to print,
            4 database failure
</translation>
    </message>
    <message>
        <source>%1 pede um número inteiro: &quot;%2&quot;</source>
        <translation>%1 takes a whole number: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 pede uma data dd/mm/aaaa: &quot;%2&quot;</source>
        <translation>%1 takes a date dd/mm/yyyy: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>falta o relatório</source>
        <translation>the report is missing</translation>
    </message>
    <message>
        <source>relatório desconhecido: &quot;%1&quot;</source>
        <translation>unknown report: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>opção desconhecida: &quot;%1&quot;</source>
        <translation>unknown option: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 pede um valor</source>
        <translation>%1 takes a value</translation>
    </message>
    <message>
        <source>informe --sqlite ou --pg, uma vez</source>
        <translation>give --sqlite or --pg, once</translation>
    </message>
    <message>
        <source>informe o banco: --sqlite PASTA ou --pg CONNINFO</source>
        <translation>give the database: --sqlite FOLDER or --pg CONNINFO</translation>
    </message>
    <message>
        <source>falta --company</source>
        <translation>--company is missing</translation>
    </message>
    <message>
        <source>use --account com --from e --to, ou --statement, não ambos</source>
        <translation>use --account with --from and --to, or --statement, not both</translation>
    </message>
    <message>
        <source>statements pede --account, --from e --to</source>
        <translation>statements takes --account, --from and --to</translation>
    </message>
    <message>
        <source>a data de --from é posterior à de --to</source>
        <translation>the date of --from is after that of --to</translation>
    </message>
    <message>
        <source>conference pede --statement</source>
        <translation>conference takes --statement</translation>
    </message>
    <message>
        <source>falta --out</source>
        <translation>--out is missing</translation>
    </message>
    <message>
        <source>--out deve terminar em .pdf ou .xlsx</source>
        <translation>--out must end in .pdf or .xlsx</translation>
    </message>
    <message>
        <source>a pasta de --out não existe: %1</source>
        <translation>the folder of --out does not exist: %1</translation>
    </message>
    <message>
        <source>--out é uma pasta: %1</source>
        <translation>--out is a folder: %1</translation>
    </message>
    <message>
        <source>sem permissão de escrita na pasta de --out: %1</source>
        <translation>no permission to write in the folder of --out: %1</translation>
    </message>
    <message>
        <source>a conta %1 não existe</source>
        <translation>account %1 does not exist</translation>
    </message>
    <message>
        <source>a conta %1 não é da empresa %2</source>
        <translation>account %1 does not belong to company %2</translation>
    </message>
    <message>
        <source>o usuário %1 não tem acesso à empresa %2</source>
        <translation>user %1 has no access to company %2</translation>
    </message>
    <message>
        <source>relatório interrompido</source>
        <translation>report interrupted</translation>
    </message>
    <message>
        <source>nenhum extrato da conta %1 de %2 a %3</source>
        <translation>no statement of account %1 from %2 to %3</translation>
    </message>
    <message>
        <source>o extrato %1 não existe</source>
        <translation>statement %1 does not exist</translation>
    </message>
    <message>
        <source>nenhuma inconsistência contábil registrada</source>
        <translation>no accounting inconsistency recorded</translation>
    </message>
    <message>
        <source>nada a imprimir: %1
</source>
        <translation>nothing to print: %1
</translation>
    </message>
    <message>
        <source>erro do banco de dados: %1
</source>
        <translation>database error: %1
</translation>
    </message>
    <message>
        <source>opções:
  --layout L       leiaute do arquivo: cnab237, cnab637 ou cnab (CNAB 240), txt (200 colunas), ofx
  --from, --to     só os movimentos deste período (dd/mm/aaaa, as duas datas)
  --bank-code N    código do banco esperado; conferido como número, não muda a leitura
  --mask MÁSCARA   OFX: onde começa a conta (C) e o dígito (D) no ACCTID, p. ex. xxCCCCCCD
  --memo-end P     OFX: coluna em que termina um MEMO sem &lt;/MEMO&gt; (0: nenhuma)
códigos de saída: 0 lido, 1 arquivo recusado, 2 chamada errada
</source>
        <translation>options:
  --layout L       the file's layout: cnab237, cnab637 or cnab (CNAB 240), txt (200 columns), ofx
  --from, --to     only the movements of this period (dd/mm/yyyy, both dates)
  --bank-code N    the bank expected; checked to be a number, it does not change the reading
  --mask MASK      OFX: where the account (C) and its digit (D) begin in ACCTID, e.g. xxCCCCCCD
  --memo-end P     OFX: the column where a MEMO without &lt;/MEMO&gt; ends (0: none)
exit codes: 0 read, 1 file refused, 2 wrong call
</translation>
    </message>
    <message>
        <source>opções:
  --sqlite PASTA   pasta do banco embutido
  --pg CONNINFO    conexão PostgreSQL no formato da libpq (a senha em ~/.pgpass)
  --user NOME      usuário no banco embutido (padrão: DEMO); no PostgreSQL, o do login
  --company N      empresa, uma em que o usuário pode trabalhar
  --account N      conta corrente (SEQUENCIAL_CONTA_CORRENTE) da empresa
  --layout L       cnab237, cnab637 ou cnab (CNAB 240), txt (200 colunas), ofx
  --from, --to     só os movimentos deste período (dd/mm/aaaa, as duas datas)
  --post           grava os extratos quando não há inconsistência; sem ela, uma linha JSON
                   resume o que seria gravado
  --progress       mostra o andamento da leitura e da gravação na saída de erros
</source>
        <translation>options:
  --sqlite FOLDER  folder of the embedded database
  --pg CONNINFO    PostgreSQL connection in libpq's format (the password in ~/.pgpass)
  --user NAME      user of the embedded database (default: DEMO); on PostgreSQL, the login's
  --company N      the company, one the user may work with
  --account N      the company's current account (SEQUENCIAL_CONTA_CORRENTE)
  --layout L       cnab237, cnab637 or cnab (CNAB 240), txt (200 columns), ofx
  --from, --to     only the movements of this period (dd/mm/yyyy, both dates)
  --post           posts the statements when there is no inconsistency; without it, one JSON
                   line sums up what would be posted
  --progress       shows the progress of reading and posting on standard error
</translation>
    </message>
    <message>
        <source>opções:
  statements       lista os extratos da conta no período (--account, --from, --to)
  conference       relatório de conferência de um extrato (--statement)
  inconsistencies  inconsistências contábeis registradas para esta sessão
  --sqlite PASTA   pasta do banco embutido
  --pg CONNINFO    conexão PostgreSQL no formato da libpq (a senha em ~/.pgpass)
  --user NOME      usuário no banco embutido (padrão: DEMO); no PostgreSQL, o do login
  --company N      empresa, uma em que o usuário pode trabalhar
  --account N      conta corrente (SEQUENCIAL_CONTA_CORRENTE) da empresa
  --from, --to     período dos extratos (dd/mm/aaaa)
  --statement ID   o extrato (ID_EXTRATO_BANCARIO) da conferência
  --out ARQUIVO    .pdf: o relatório impresso; .xlsx: suas linhas numa planilha
</source>
        <translation>options:
  statements       lists the account's statements in the period (--account, --from, --to)
  conference       conference report of one statement (--statement)
  inconsistencies  accounting inconsistencies recorded for this session
  --sqlite FOLDER  folder of the embedded database
  --pg CONNINFO    PostgreSQL connection in libpq's format (the password in ~/.pgpass)
  --user NAME      user of the embedded database (default: DEMO); on PostgreSQL, the login's
  --company N      the company, one the user may work with
  --account N      the company's current account (SEQUENCIAL_CONTA_CORRENTE)
  --from, --to     period of the statements (dd/mm/yyyy)
  --statement ID   the statement (ID_EXTRATO_BANCARIO) of the conference
  --out FILE       .pdf: the printed report; .xlsx: its rows in a spreadsheet
</translation>
    </message>
</context>
<context>
    <name>ImportInconsistencyReport</name>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Inconsistency Report</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Solução</source>
        <translation>Solution</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Número de inconsistências encontradas: </source>
        <translation>Number of inconsistencies found: </translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
</context>
<context>
    <name>ImportWords</name>
    <message>
        <source>Não existe dados para o período selecionado.! </source>
        <translation>There is no data for the selected period! </translation>
    </message>
    <message>
        <source>Estrutura do arquivo inválida!</source>
        <translation>Invalid file structure!</translation>
    </message>
    <message>
        <source>Estrutura do Arquivo inválida! </source>
        <translation>Invalid file structure! </translation>
    </message>
    <message>
        <source>A Espécie de Movimento </source>
        <translation>The movement kind </translation>
    </message>
    <message>
        <source> não foi Cadastrada. Por favor, verifique!</source>
        <translation> is not registered. Please check!</translation>
    </message>
    <message>
        <source>Processo Cancelado!<byte value="xd"/> ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) </source>
        <translation>Process Cancelled!<byte value="xd"/> WARNING: this file holds entries of the reconciled day(s) </translation>
    </message>
    <message>
        <source> conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por favor verifique!</source>
        <translation>. The Reconciliation Must Be Undone Manually. Please check!</translation>
    </message>
    <message>
        <source>Já existe um Extrato Importado para a data </source>
        <translation>An Imported Statement already exists for the date </translation>
    </message>
    <message>
        <source> nesta mesma Conta Corrente! É necessário excluí-lo</source>
        <translation> in this same Current Account! It must be deleted</translation>
    </message>
    <message>
        <source>para conseguir importa-lo novamete! Por favor, verifique!</source>
        <translation>to be able to import it again! Please check!</translation>
    </message>
    <message>
        <source>Não há movimentos para gravar: o arquivo importado não tem movimentos no período. Importe o arquivo novamente.</source>
        <translation>There are no movements to post: the imported file has no movements in the period. Import the file again.</translation>
    </message>
    <message>
        <source>Outro usuário está importando ou gravando extratos desta conta neste momento. Tente novamente em instantes.</source>
        <translation>Another user is importing or posting statements of this account right now. Please try again in a moment.</translation>
    </message>
    <message>
        <source>Processo Cancelado!<byte value="xd"/></source>
        <translation>Process Cancelled!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Arquivo Importado com Sucesso! </source>
        <translation>File Imported Successfully! </translation>
    </message>
    <message>
        <source>Arquivo Importado com Sucesso!<byte value="xd"/> ATENÇÃO: este arquivo continha lançamentos do dia </source>
        <translation>File Imported Successfully!<byte value="xd"/> ATTENTION: this file held entries of the day </translation>
    </message>
    <message>
        <source> e por isso a conciliação deste dia foi aberta, por favor, verifique o mesmo e o concilie novamente!</source>
        <translation> and so the reconciliation of that day was reopened; please check it and reconcile it again!</translation>
    </message>
</context>
<context>
    <name>KorvaDbText</name>
    <message>
        <source>nenhum comando informado</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>falta o valor de %1</source>
        <translation>the value of %1 is missing</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>unknown option: %1</translation>
    </message>
    <message>
        <source>comando desconhecido: %1</source>
        <translation>unknown command: %1</translation>
    </message>
    <message>
        <source>informe --sqlite PASTA ou --pg CONEXAO</source>
        <translation>give --sqlite FOLDER or --pg CONNINFO</translation>
    </message>
    <message>
        <source>Dados de demonstração gravados: %1 empresas, %2 contas correntes, %3 extratos com %4 lançamentos; usuário de demonstração %5.
</source>
        <translation>Demo data written: %1 companies, %2 current accounts, %3 statements with %4 items; demo user %5.
</translation>
    </message>
    <message>
        <source>%1: esquema versão %2; este programa cria a versão %3.
</source>
        <translation>%1: schema version %2; this program creates version %3.
</translation>
    </message>
    <message>
        <source>%1 está na versão %2 do esquema, mais nova que a versão %3 deste programa. Nada foi alterado; use uma versão mais nova de korva-db.
</source>
        <translation>%1 is at schema version %2, newer than version %3 of this program. Nothing was changed; use a newer version of korva-db.
</translation>
    </message>
    <message>
        <source>%1 já contém o esquema (versão %2). Nada foi alterado nem apagado.
</source>
        <translation>%1 already holds the schema (version %2). Nothing was changed or deleted.
</translation>
    </message>
    <message>
        <source>Use &apos;korva-db upgrade&apos; para chegar à versão %1.
</source>
        <translation>Use &apos;korva-db upgrade&apos; to reach version %1.
</translation>
    </message>
    <message>
        <source>Os dados de demonstração não foram gravados; para recomeçar com eles use &apos;korva-db reset --demo&apos;.
</source>
        <translation>The demo data was not written; to start over with it use &apos;korva-db reset --demo&apos;.
</translation>
    </message>
    <message>
        <source>%1 não contém o esquema; use &apos;korva-db create&apos;.
</source>
        <translation>%1 does not hold the schema; use &apos;korva-db create&apos;.
</translation>
    </message>
    <message>
        <source>%1 já está na versão %2 do esquema.
</source>
        <translation>%1 is already at schema version %2.
</translation>
    </message>
    <message>
        <source>%1 atualizado da versão %2 para a %3.
</source>
        <translation>%1 upgraded from version %2 to %3.
</translation>
    </message>
    <message>
        <source>%1: esquema versão %2 %3.
</source>
        <translation>%1: schema version %2 %3.
</translation>
    </message>
    <message>
        <source>recriado</source>
        <translation>recreated</translation>
    </message>
    <message>
        <source>criado</source>
        <translation>created</translation>
    </message>
    <message>
        <source>Falha em %1: %2
Nada foi alterado.
</source>
        <translation>Failure on %1: %2
Nothing was changed.
</translation>
    </message>
    <message>
        <source>uso: korva-db COMANDO (--sqlite PASTA | --pg CONEXAO) [--demo] [--user NOME]
     korva-db --help | --version
comandos:
  create   cria o esquema num banco vazio; num banco existente nada é alterado
  upgrade  aplica as versões de esquema que faltam
  reset    apaga todos os objetos do sistema e cria o esquema de novo
  version  mostra a versão do esquema do banco e a deste programa
  user add NOME --company N [--company M ...] [--read-only]
           cadastra um usuário (PostgreSQL: um papel de login existente, que recebe
           o papel korva_user) com as empresas em que pode trabalhar
  user list   lista os usuários cadastrados, suas empresas e direitos
  user remove NOME   tira o cadastro (e o papel korva_user) do usuário
opções:
  --sqlite PASTA  pasta do banco embutido (main.db e um arquivo por esquema)
  --pg CONEXAO    conexão PostgreSQL no formato da libpq (&quot;host=... dbname=...&quot;) ou URI;
                  a senha, se houver, fica em PGPASSWORD ou ~/.pgpass
  --demo          grava os dados de demonstração (create num banco vazio, reset)
  --user NOME     usuário de demonstração (SQLite: padrão DEMO; PostgreSQL: o da conexão);
                  --usuario é o mesmo
  -h, --help      mostra este texto
  --version       mostra a versão do programa e a do esquema que ele cria
  --company N     empresa do usuário (user add; repita para várias)
  --read-only     o usuário só consulta: não inclui, altera nem exclui
códigos de saída: 0 feito, 2 chamada errada, 3 sem conexão, 4 esquema recusado, 5 falha,
                  6 esquema pronto, mas falta o papel korva_user (veja as instruções),
                  7 feito, mas a saída não pôde ser escrita
</source>
        <translation>usage: korva-db COMMAND (--sqlite FOLDER | --pg CONNINFO) [--demo] [--user NAME]
       korva-db --help | --version
commands:
  create   creates the schema in an empty database; an existing database is left unchanged
  upgrade  applies the missing schema versions
  reset    drops every object of the system and creates the schema again
  version  shows the schema version of the database and that of this program
  user add NAME --company N [--company M ...] [--read-only]
           registers a user (PostgreSQL: an existing login role, which is given
           the role korva_user) with the companies she may work with
  user list   lists the registered users, their companies and rights
  user remove NAME   removes the user&apos;s registration (and the role korva_user)
options:
  --sqlite FOLDER  folder of the embedded database (main.db and one file per schema)
  --pg CONNINFO    PostgreSQL connection in libpq format (&quot;host=... dbname=...&quot;) or a URI;
                   the password, if any, goes in PGPASSWORD or ~/.pgpass
  --demo           writes the demo data (create on an empty database, reset)
  --user NAME      demo user (SQLite: DEMO by default; PostgreSQL: the connection&apos;s);
                   --usuario is the same
  -h, --help       shows this text
  --version        shows the version of the program and of the schema it creates
  --company N      a company of the user (user add; repeat for several)
  --read-only      the user only consults: no insert, change or delete
exit codes: 0 done, 2 wrong call, 3 cannot connect, 4 schema refused, 5 failure,
            6 schema ready but the role korva_user is missing (see the instructions)
</translation>
    </message>
    <message>
        <source>use user add, user list ou user remove</source>
        <translation>use user add, user list or user remove</translation>
    </message>
    <message>
        <source>informe o nome do usuário</source>
        <translation>give the user name</translation>
    </message>
    <message>
        <source>empresa inválida: %1</source>
        <translation>invalid company: %1</translation>
    </message>
    <message>
        <source>informe ao menos uma empresa com --company N</source>
        <translation>give at least one company with --company N</translation>
    </message>
    <message>
        <source>Papel %1 dos usuários criado.
</source>
        <translation>Users&apos; role %1 created.
</translation>
    </message>
    <message>
        <source>Permissões do papel %1 aplicadas ao esquema atual.
</source>
        <translation>Grants of the role %1 applied to the current schema.
</translation>
    </message>
    <message>
        <source>empresas: %1</source>
        <translation>companies: %1</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>none</translation>
    </message>
    <message>
        <source>só consulta</source>
        <translation>read only</translation>
    </message>
    <message>
        <source>inclui, altera e exclui</source>
        <translation>inserts, changes and deletes</translation>
    </message>
    <message>
        <source>papel de login inexistente</source>
        <translation>login role does not exist</translation>
    </message>
    <message>
        <source>papel sem login</source>
        <translation>role without login</translation>
    </message>
    <message>
        <source>sem o papel %1</source>
        <translation>without the role %1</translation>
    </message>
    <message>
        <source>papel %1</source>
        <translation>role %1</translation>
    </message>
    <message>
        <source>Usuário %1 cadastrado.
</source>
        <translation>User %1 registered.
</translation>
    </message>
    <message>
        <source>Usuário %1 removido.
</source>
        <translation>User %1 removed.
</translation>
    </message>
</context>
<context>
    <name>KorvaHostText</name>
    <message>
        <source>uso: korva-host [--sqlite PASTA | --pg CONEXAO] [--language 1|2|3] [--company N] [--user NOME]
                [--non-modal] [--open] [--plugin ARQUIVO] [--check]
     korva-host --help | --version
opções:
  --sqlite PASTA    pasta do banco embutido, criado com dados de demonstração no primeiro uso
                    (padrão: %1)
  --pg CONEXAO      conexão PostgreSQL no formato da libpq (ou a variável KORVA_PG)
  --language N      idioma: 1 português, 2 espanhol, 3 inglês (padrão: o do ambiente)
  --company N       empresa padrão (padrão: 1)
  --user NOME       usuário no banco embutido (padrão: DEMO); --usuario é o mesmo
  --non-modal       abre a janela de extratos sem bloquear a principal
  --open            abre o Lançamento de Extrato Bancário ao iniciar
  --plugin ARQUIVO  o módulo a carregar (padrão: o primeiro que existir entre
                    %2)
  --check           carrega o módulo, passa-lhe a sessão e termina, sem janelas:
                    confere uma instalação
códigos de saída: 0 feito, 1 sem tela, 2 chamada errada, 3 módulo não carregado,
                  4 banco de dados inacessível
</source>
        <translation>usage: korva-host [--sqlite FOLDER | --pg CONNINFO] [--language 1|2|3] [--company N] [--user NAME]
                  [--non-modal] [--open] [--plugin FILE] [--check]
       korva-host --help | --version
options:
  --sqlite FOLDER   folder of the embedded database, created with demo data on first use
                    (default: %1)
  --pg CONNINFO     PostgreSQL connection in libpq format (or the variable KORVA_PG)
  --language N      language: 1 Portuguese, 2 Spanish, 3 English (default: the environment&apos;s)
  --company N       default company (default: 1)
  --user NAME       user on the embedded database (default: DEMO); --usuario is the same
  --non-modal       opens the statement window without blocking the main one
  --open            opens Lançamento de Extrato Bancário at start
  --plugin FILE     the module to load (default: the first that exists of
                    %2)
  --check           loads the module, hands it the session and exits, without windows:
                    checks an installation
exit codes: 0 done, 1 no display, 2 wrong call, 3 module not loaded,
            4 database unreachable
</translation>
    </message>
    <message>
        <source>argumento inesperado: %1</source>
        <translation>unexpected argument: %1</translation>
    </message>
    <message>
        <source>informe --sqlite ou --pg, não ambos</source>
        <translation>give --sqlite or --pg, not both</translation>
    </message>
    <message>
        <source>--language pede 1, 2 ou 3: &quot;%1&quot;</source>
        <translation>--language takes 1, 2 or 3: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--company pede um número: &quot;%1&quot;</source>
        <translation>--company takes a number: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>korva-host: o módulo %1 não existe.
</source>
        <translation>korva-host: the module %1 does not exist.
</translation>
    </message>
    <message>
        <source>korva-host: o módulo %1 não foi encontrado; procurado em:
  %2
Reinstale o programa ou informe o arquivo com --plugin.
</source>
        <translation>korva-host: the module %1 was not found; looked in:
  %2
Reinstall the program or give the file with --plugin.
</translation>
    </message>
    <message>
        <source>korva-host: nenhuma tela encontrada (DISPLAY e WAYLAND_DISPLAY estão vazias).
Inicie-o numa sessão gráfica, ou sob o Xvfb: xvfb-run -a korva-host
</source>
        <translation>korva-host: no display found (DISPLAY and WAYLAND_DISPLAY are empty).
Start it inside a desktop session, or under Xvfb: xvfb-run -a korva-host
</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados:
%1</source>
        <translation>Could not open the database:
%1</translation>
    </message>
    <message>
        <source>módulo %1 carregado; sessão entregue (%2).
</source>
        <translation>module %1 loaded; session handed over (%2).
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Não foi possível encerrar o módulo:</source>
        <translation>Could not shut down the module:</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo %1:
%2</source>
        <translation>Could not load the module %1:
%2</translation>
    </message>
    <message>
        <source>O módulo %1 não exporta as funções esperadas.</source>
        <translation>The module %1 does not export the expected functions.</translation>
    </message>
    <message>
        <source>Não foi possível passar a sessão ao módulo:</source>
        <translation>Could not pass the session to the module:</translation>
    </message>
    <message>
        <source>Não foi possível abrir o Lançamento de Extrato Bancário:</source>
        <translation>Could not open Bank Statement Entry:</translation>
    </message>
    <message>
        <source>Korva ERP</source>
        <translation>Korva ERP</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Finance</translation>
    </message>
    <message>
        <source>Lançamento de &amp;Extrato Bancário</source>
        <translation>Bank &amp;Statement Entry</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Financeiro ▸ Lançamento de Extrato Bancário (Ctrl+E) abre o módulo.</source>
        <translation>Finance ▸ Bank Statement Entry (Ctrl+E) opens the module.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Generating pages...</translation>
    </message>
    <message>
        <source>Gerando página %1</source>
        <translation>Generating page %1</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>não há espaço livre no disco</source>
        <translation>there is no free space on the disk</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho máximo permitido</source>
        <translation>the file exceeds the largest size allowed</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>a pasta não existe mais</source>
        <translation>the folder no longer exists</translation>
    </message>
    <message>
        <source>o caminho é uma pasta</source>
        <translation>the path is a folder</translation>
    </message>
    <message>
        <source>o arquivo está em uso</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>a disk read or write error</translation>
    </message>
    <message>
        <source>erro do sistema: %1</source>
        <translation>system error: %1</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; is a folder, not a file.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; está protegido contra gravação e não pode ser substituído.</source>
        <translation>The file &quot;%1&quot; is write-protected and cannot be replaced.</translation>
    </message>
    <message>
        <source>Não foi possível gravar na pasta &quot;%1&quot;: %2.</source>
        <translation>Could not write to the folder &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; já foi gravado.</source>
        <translation>The file &quot;%1&quot; has already been saved.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2.</source>
        <translation>Could not save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser substituído: %2.</source>
        <translation>The file &quot;%1&quot; cannot be replaced: %2.</translation>
    </message>
</context>
<context>
    <name>StatementListingReport</name>
    <message>
        <source>Listagem Lançamento de Extrato Bancário</source>
        <translation>Bank Statement Entry Listing</translation>
    </message>
    <message>
        <source>Banco:</source>
        <translation>Bank:</translation>
    </message>
    <message>
        <source>Agência:</source>
        <translation>Branch:</translation>
    </message>
    <message>
        <source>Conta:</source>
        <translation>Account:</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lançamento</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Debit</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Credit</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Created On</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created By</translation>
    </message>
    <message>
        <source>Dt.</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>User: </translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Total do período:</source>
        <translation>Period total:</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Period: %1 to %2</translation>
    </message>
    <message>
        <source>Extratos: %1</source>
        <translation>Statements: %1</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergent</translation>
    </message>
    <message>
        <source>Conciliado</source>
        <translation>Reconciled</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>O módulo só abre uma conexão própria com PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). Com o banco SQLite o sistema principal entrega a sua conexão (DBSync).</source>
        <translation>The module only opens its own connection with PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). With the SQLite database, the main system hands over its connection (DBSync).</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5Buttons</name>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Show details of the selected item</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Print the data of the query</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Show the chart of the query</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Chart</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5Buttons</name>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Save and insert a record</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Save and close the screen</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Adds</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5Buttons</name>
    <message>
        <source>Cria um novo registro</source>
        <translation>Creates a new record</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edits the current record</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Deletes the current record</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Pesquisa</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filters the data</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filter</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Prints the checking report</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancario</name>
    <message>
        <source>Lançamento de Extrato Bancário</source>
        <translation>Bank Statement Entry</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Desfazer I&amp;mportar</source>
        <translation>Undo I&amp;mport</translation>
    </message>
    <message>
        <source>I&amp;mportar</source>
        <translation>I&amp;mport</translation>
    </message>
    <message>
        <source>Importar Extrato Bancário</source>
        <translation>Import Bank Statement</translation>
    </message>
    <message>
        <source>&amp;Desfazer Conciliação</source>
        <translation>&amp;Undo Reconciliation</translation>
    </message>
    <message>
        <source>Det&amp;alhes</source>
        <translation>Det&amp;ails</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Debit</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Credit</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Created On</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created By</translation>
    </message>
    <message>
        <source>Dt Conciliação</source>
        <translation>Reconciled On</translation>
    </message>
    <message>
        <source>Usuário Conciliação</source>
        <translation>Reconciled By</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>Account not found! Please check!</translation>
    </message>
    <message>
        <source>Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!</source>
        <translation>Account not found or does not belong to this company! Please check!</translation>
    </message>
    <message>
        <source>Deseja desfazer a importação do arquivo de extrato bancário do dia : </source>
        <translation>Do you want to undo the import of the bank statement file of the day : </translation>
    </message>
    <message>
        <source>Exclusão do extrato bancário concluído! </source>
        <translation>Bank statement deletion completed! </translation>
    </message>
    <message>
        <source>Deseja desfazer a conciliação?</source>
        <translation>Do you want to undo the reconciliation?</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. A lista foi lida novamente.</source>
        <translation>The statement was changed or deleted by another user. The list was read again.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário e não foi excluído. A lista foi lida novamente.</source>
        <translation>The statement was changed or deleted by another user and was not deleted. The list was read again.</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioDetalhe</name>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Conciliado</source>
        <translation>Reconciled</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Mismatched</translation>
    </message>
    <message>
        <source>Valor inválido. !</source>
        <translation>Invalid amount. !</translation>
    </message>
    <message>
        <source>Detalhes Lançamento de Extrato Bancário</source>
        <translation>Bank Statement Entry Details</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Obj. Custo</source>
        <translation>Cost Obj.</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de Espécie do Histórico anterior. Verifique!</source>
        <translation>When the Origin was Automatic, the History may Only be changed to one of the same movement Kind as the previous History. Please check!</translation>
    </message>
    <message>
        <source>Não existe nenhum registro para ser excluído!</source>
        <translation>There is no record to delete!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. Nada desta alteração foi gravado; o extrato foi lido novamente.</source>
        <translation>The statement was changed or deleted by another user. Nothing of this change was saved; the statement was read again.</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioDetalheClient</name>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Inclui itens de Critério</source>
        <translation>Adds criterion items</translation>
    </message>
    <message>
        <source>Altera item de Critério</source>
        <translation>Edits criterion item</translation>
    </message>
    <message>
        <source>Exclui item de Critério</source>
        <translation>Deletes criterion item</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Debit</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Credit</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioImportacaoExtrato</name>
    <message>
        <source>Importação de Extrato</source>
        <translation>Statement Import</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>&amp;Inconsistências</source>
        <translation>&amp;Inconsistencies</translation>
    </message>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Inconsistency Report</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Extrato Importado com Inconsistências! Por favor verifique!</source>
        <translation>Statement imported with inconsistencies! Please check!</translation>
    </message>
    <message>
        <source>Extrato Importado com Sucesso!</source>
        <translation>Statement imported successfully!</translation>
    </message>
    <message>
        <source>Não existe Inconsistências</source>
        <translation>There are no inconsistencies</translation>
    </message>
    <message>
        <source>Gravando o extrato...</source>
        <translation>Saving the statement...</translation>
    </message>
    <message>
        <source>Deseja realmente sair sem gravar o extrato importado?</source>
        <translation>Do you really want to leave without saving the imported statement?</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioImportar</name>
    <message>
        <source>Informe o arquivo do extrato a ser importado...</source>
        <translation>Choose the statement file to import...</translation>
    </message>
    <message>
        <source>&amp;Layout TXT</source>
        <translation>&amp;TXT Layout</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Layout do Arquivo</source>
        <translation>File Layout</translation>
    </message>
    <message>
        <source>Padrão Febraban</source>
        <translation>Febraban Standard</translation>
    </message>
    <message>
        <source>OFX</source>
        <translation>OFX</translation>
    </message>
    <message>
        <source>TXT</source>
        <translation>TXT</translation>
    </message>
    <message>
        <source>Opções de Importação</source>
        <translation>Import Options</translation>
    </message>
    <message>
        <source>Toda movimentação do Arquivo</source>
        <translation>Every movement of the File</translation>
    </message>
    <message>
        <source>Somente período</source>
        <translation>Period only</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Selecione o arquivo a ser importado</source>
        <translation>Select the file to import</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.ret)</source>
        <translation>Text Files (*.ret)</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>Arquivos OFX (*.ofx)</source>
        <translation>OFX Files (*.ofx)</translation>
    </message>
    <message>
        <source>Todos (*.*)</source>
        <translation>All (*.*)</translation>
    </message>
    <message>
        <source>O endereço do documento do layout TXT não está configurado.</source>
        <translation>The address of the TXT layout document is not configured.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o documento do layout TXT.</source>
        <translation>The TXT layout document could not be opened.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por favor verifique.</source>
        <translation>WARNING! The Start Date must be earlier than or equal to the End Date. Please check.</translation>
    </message>
    <message>
        <source>É necessário informar um arquivo para ser importado !</source>
        <translation>A file to import must be given !</translation>
    </message>
    <message>
        <source>Arquivo Inexistente !</source>
        <translation>File Not Found !</translation>
    </message>
    <message>
        <source>Lendo o arquivo...</source>
        <translation>Reading the file...</translation>
    </message>
    <message>
        <source>Processo cancelado pelo usuário.</source>
        <translation>Process cancelled by the user.</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioRelatorio</name>
    <message>
        <source>Imprime Extrato Bancário</source>
        <translation>Print Bank Statement</translation>
    </message>
    <message>
        <source>Listagem</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Escolha uma conta corrente antes de imprimir.</source>
        <translation>Choose a current account before printing.</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Inclui um critério</source>
        <translation>Adds a criterion</translation>
    </message>
    <message>
        <source>Exclui o critério</source>
        <translation>Deletes the criterion</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>E/OU</source>
        <translation>AND/OR</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches at the start of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches at the end of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The given File already exists. <byte value="xd"/>
Do you want to overwrite the existing file?</translation>
    </message>
    <message>
        <source>Exportando...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error Generating File! Please check that one of these programs is installed: Office or OpenOffice.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export completed! <byte value="xd"/>
Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.<byte value="xd"/>
Check that one of these programs is installed!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>There is no report to export.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>There is no data to export.</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Report Title</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Printed:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Page:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5Buttons</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Close the screen</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>ToolText</name>
    <message>
        <source>A saída padrão não pôde ser escrita: o resultado se perdeu.
</source>
        <translation>The standard output could not be written: the result was lost.
</translation>
    </message>
    <message>
        <source>%1 %2
esquema do banco de dados: versão %3
</source>
        <translation>%1 %2
database schema: version %3
</translation>
    </message>
</context>
<context>
    <name>korva::framework</name>
    <message>
        <source>Relatório</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>korva::framework::FilterOperators</name>
    <message>
        <source>CONTENDO</source>
        <translation>CONTAINS</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>IN</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>NOT EQUAL</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>BETWEEN</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>ENDS WITH</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>EQUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>STARTS WITH</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>GREATER</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>GREATER OR EQUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>LESS</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>LESS OR EQUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>NULL</translation>
    </message>
</context>
<context>
    <name>korva::framework::SearchOperators</name>
    <message>
        <source>Iniciado</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Contains</translation>
    </message>
</context>
<context>
    <name>korva::import::TF_ExtratoBancarioImportar</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>

    <message>
        <source>Informe o arquivo do extrato a ser importado...</source>
        <translation>Choose the statement file to import...</translation>
    </message>
    <message>
        <source>&amp;Layout TXT</source>
        <translation>&amp;TXT Layout</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Layout do Arquivo</source>
        <translation>File Layout</translation>
    </message>
    <message>
        <source>Padrão Febraban</source>
        <translation>Febraban Standard</translation>
    </message>
    <message>
        <source>OFX</source>
        <translation>OFX</translation>
    </message>
    <message>
        <source>TXT</source>
        <translation>TXT</translation>
    </message>
    <message>
        <source>Opções de Importação</source>
        <translation>Import Options</translation>
    </message>
    <message>
        <source>Toda movimentação do Arquivo</source>
        <translation>Every movement of the File</translation>
    </message>
    <message>
        <source>Somente período</source>
        <translation>Period only</translation>
    </message>
    <message>
        <source>até</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Selecione o arquivo a ser importado</source>
        <translation>Select the file to import</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.ret)</source>
        <translation>Text Files (*.ret)</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.txt)</source>
        <translation>Text Files (*.txt)</translation>
    </message>
    <message>
        <source>Arquivos OFX (*.ofx)</source>
        <translation>OFX Files (*.ofx)</translation>
    </message>
    <message>
        <source>Todos (*.*)</source>
        <translation>All (*.*)</translation>
    </message>
    <message>
        <source>O endereço do documento do layout TXT não está configurado.</source>
        <translation>The address of the TXT layout document is not configured.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o documento do layout TXT.</source>
        <translation>The TXT layout document could not be opened.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por favor verifique.</source>
        <translation>WARNING! The Start Date must be earlier than or equal to the End Date. Please check.</translation>
    </message>
    <message>
        <source>É necessário informar um arquivo para ser importado !</source>
        <translation>A file to import must be given !</translation>
    </message>
    <message>
        <source>Arquivo Inexistente !</source>
        <translation>File Not Found !</translation>
    </message>
    <message>
        <source>Lendo o arquivo...</source>
        <translation>Reading the file...</translation>
    </message>
    <message>
        <source>Processo cancelado pelo usuário.</source>
        <translation>Process cancelled by the user.</translation>
    </message>
</context>
<context>
    <name>korva::library::SharedRoutines</name>
    <message>
        <source>O banco de dados &quot;Data_Base&quot; não existe.</source>
        <translation>The database &quot;Data_Base&quot; does not exist.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;All&gt;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; is not a valid whole number.</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>Sequence %1 does not exist!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>Invalid data type!</translation>
    </message>
</context>
<context>
    <name>korva::report::Document</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>Could not start printing.</translation>
    </message>
</context>
<context>
    <name>korva::xlsx::Workbook</name>
    <message>
        <source>a planilha passa do limite de %1 linhas ou %2 colunas</source>
        <translation>the sheet exceeds the limit of %1 rows or %2 columns</translation>
    </message>
    <message>
        <source>falta memória</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>não foi possível criar os arquivos temporários da planilha</source>
        <translation>the spreadsheet&apos;s temporary files could not be created</translation>
    </message>
    <message>
        <source>erro %1 da biblioteca de planilhas</source>
        <translation>spreadsheet library error %1</translation>
    </message>
    <message>
        <source>Erro ao gravar a planilha: %1.</source>
        <translation>Error saving the spreadsheet: %1.</translation>
    </message>
    <message>
        <source>Não foi possível criar a planilha &quot;%1&quot;.</source>
        <translation>Could not create the spreadsheet &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nome de planilha inválido: %1</source>
        <translation>Invalid sheet name: %1</translation>
    </message>
    <message>
        <source>A planilha já foi gravada.</source>
        <translation>The spreadsheet has already been saved.</translation>
    </message>
</context>
<context>
    <name>korva::host::MainWindow</name>
    <message>
        <source>Não foi possível encerrar o módulo:</source>
        <translation>Could not shut down the module:</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo %1:
%2</source>
        <translation>Could not load the module %1:
%2</translation>
    </message>
    <message>
        <source>O módulo %1 não exporta as funções esperadas.</source>
        <translation>The module %1 does not export the expected functions.</translation>
    </message>
    <message>
        <source>Não foi possível passar a sessão ao módulo:</source>
        <translation>Could not pass the session to the module:</translation>
    </message>
    <message>
        <source>Não foi possível abrir o Lançamento de Extrato Bancário:</source>
        <translation>Could not open Bank Statement Entry:</translation>
    </message>
    <message>
        <source>Korva ERP</source>
        <translation>Korva ERP</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Finance</translation>
    </message>
    <message>
        <source>Lançamento de &amp;Extrato Bancário</source>
        <translation>Bank &amp;Statement Entry</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>Financeiro ▸ Lançamento de Extrato Bancário (Ctrl+E) abre o módulo.</source>
        <translation>Finance ▸ Bank Statement Entry (Ctrl+E) opens the module.</translation>
    </message>
</context>
<context>
    <name>korva::report::ReportViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Generating pages...</translation>
    </message>
    <message>
        <source>Gerando página %1</source>
        <translation>Generating page %1</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Page %1 of %2</translation>
    </message>
</context>
<context>
    <name>korva::shell::SafeFile</name>
    <message>
        <source>não há espaço livre no disco</source>
        <translation>there is no free space on the disk</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho máximo permitido</source>
        <translation>the file exceeds the largest size allowed</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>a pasta não existe mais</source>
        <translation>the folder no longer exists</translation>
    </message>
    <message>
        <source>o caminho é uma pasta</source>
        <translation>the path is a folder</translation>
    </message>
    <message>
        <source>o arquivo está em uso</source>
        <translation>the file is in use</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>a disk read or write error</translation>
    </message>
    <message>
        <source>erro do sistema: %1</source>
        <translation>system error: %1</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; is a folder, not a file.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; está protegido contra gravação e não pode ser substituído.</source>
        <translation>The file &quot;%1&quot; is write-protected and cannot be replaced.</translation>
    </message>
    <message>
        <source>Não foi possível gravar na pasta &quot;%1&quot;: %2.</source>
        <translation>Could not write to the folder &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; já foi gravado.</source>
        <translation>The file &quot;%1&quot; has already been saved.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2.</source>
        <translation>Could not save the file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser substituído: %2.</source>
        <translation>The file &quot;%1&quot; cannot be replaced: %2.</translation>
    </message>
</context>
<context>
    <name>korva::library::TDataModule_Library</name>
    <message>
        <source>O módulo só abre uma conexão própria com PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). Com o banco SQLite o sistema principal entrega a sua conexão (DBSync).</source>
        <translation>The module only opens its own connection with PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). With the SQLite database, the main system hands over its connection (DBSync).</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Do you delete record?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Do you save record?</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listing </translation>
    </message>
</context>
<context>
    <name>korva::library::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copy technical details</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancario</name>
    <message>
        <source>Lançamento de Extrato Bancário</source>
        <translation>Bank Statement Entry</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>a</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Desfazer I&amp;mportar</source>
        <translation>Undo I&amp;mport</translation>
    </message>
    <message>
        <source>I&amp;mportar</source>
        <translation>I&amp;mport</translation>
    </message>
    <message>
        <source>Importar Extrato Bancário</source>
        <translation>Import Bank Statement</translation>
    </message>
    <message>
        <source>&amp;Desfazer Conciliação</source>
        <translation>&amp;Undo Reconciliation</translation>
    </message>
    <message>
        <source>Det&amp;alhes</source>
        <translation>Det&amp;ails</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Debit</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Credit</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Created On</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Created By</translation>
    </message>
    <message>
        <source>Dt Conciliação</source>
        <translation>Reconciled On</translation>
    </message>
    <message>
        <source>Usuário Conciliação</source>
        <translation>Reconciled By</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>Account not found! Please check!</translation>
    </message>
    <message>
        <source>Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!</source>
        <translation>Account not found or does not belong to this company! Please check!</translation>
    </message>
    <message>
        <source>Deseja desfazer a importação do arquivo de extrato bancário do dia : </source>
        <translation>Do you want to undo the import of the bank statement file of the day : </translation>
    </message>
    <message>
        <source>Exclusão do extrato bancário concluído! </source>
        <translation>Bank statement deletion completed! </translation>
    </message>
    <message>
        <source>Deseja desfazer a conciliação?</source>
        <translation>Do you want to undo the reconciliation?</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. A lista foi lida novamente.</source>
        <translation>The statement was changed or deleted by another user. The list was read again.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário e não foi excluído. A lista foi lida novamente.</source>
        <translation>The statement was changed or deleted by another user and was not deleted. The list was read again.</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancarioDetalhe</name>
    <message>
        <source>Aberto</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Conciliado</source>
        <translation>Reconciled</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Mismatched</translation>
    </message>
    <message>
        <source>Valor inválido. !</source>
        <translation>Invalid amount. !</translation>
    </message>
    <message>
        <source>Detalhes Lançamento de Extrato Bancário</source>
        <translation>Bank Statement Entry Details</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Obj. Custo</source>
        <translation>Cost Obj.</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Ledger Account</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Commitment</translation>
    </message>
    <message>
        <source>Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de Espécie do Histórico anterior. Verifique!</source>
        <translation>When the Origin was Automatic, the History may Only be changed to one of the same movement Kind as the previous History. Please check!</translation>
    </message>
    <message>
        <source>Não existe nenhum registro para ser excluído!</source>
        <translation>There is no record to delete!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Warning ::.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. Nada desta alteração foi gravado; o extrato foi lido novamente.</source>
        <translation>The statement was changed or deleted by another user. Nothing of this change was saved; the statement was read again.</translation>
    </message>
</context>
<context>
    <name>korva::import::TF_ExtratoBancarioImportacaoExtrato</name>
    <message>
        <source>Importação de Extrato</source>
        <translation>Statement Import</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>&amp;Inconsistências</source>
        <translation>&amp;Inconsistencies</translation>
    </message>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Inconsistency Report</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Current Account</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Bank</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Change</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Entries</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Debit</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Credit</translation>
    </message>
    <message>
        <source>Extrato Importado com Inconsistências! Por favor verifique!</source>
        <translation>Statement imported with inconsistencies! Please check!</translation>
    </message>
    <message>
        <source>Extrato Importado com Sucesso!</source>
        <translation>Statement imported successfully!</translation>
    </message>
    <message>
        <source>Não existe Inconsistências</source>
        <translation>There are no inconsistencies</translation>
    </message>
    <message>
        <source>Gravando o extrato...</source>
        <translation>Saving the statement...</translation>
    </message>
    <message>
        <source>Deseja realmente sair sem gravar o extrato importado?</source>
        <translation>Do you really want to leave without saving the imported statement?</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancarioRelatorio</name>
    <message>
        <source>Imprime Extrato Bancário</source>
        <translation>Print Bank Statement</translation>
    </message>
    <message>
        <source>Listagem</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Escolha uma conta corrente antes de imprimir.</source>
        <translation>Choose a current account before printing.</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Selection Criteria</translation>
    </message>
    <message>
        <source>Inclui um critério</source>
        <translation>Adds a criterion</translation>
    </message>
    <message>
        <source>Exclui o critério</source>
        <translation>Deletes the criterion</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>E/OU</source>
        <translation>AND/OR</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>Invalid Date!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Valid format : DD/MM/YYYY</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>Error in the Selection Criteria!</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insert a Title&gt;</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Search Mode:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Searches anywhere in the field</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Searches at the start of the field</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Starts with</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Searches at the end of the field</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Ends with</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>Filter error!</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Search</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Search </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Find</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Finds a record</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Table</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Upper case</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>&amp;Lower case</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Identical</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Unselect All</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Choose one of the statuses, &quot;Active&quot; or &quot;Inactive&quot; !</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Pages</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Page Width</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Whole Page</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Normal Size</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Go to page ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Exit</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Print_Form5</name>
    <message>
        <source>E&amp;xportar</source>
        <translation>&amp;Export</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>View the report on video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Send E-mail</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>The given File already exists. <byte value="xd"/>
Do you want to overwrite the existing file?</translation>
    </message>
    <message>
        <source>Exportando...</source>
        <translation>Exporting...</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Report exported successfully</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>Error Generating File! Please check that one of these programs is installed: Office or OpenOffice.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>Export completed! <byte value="xd"/>
Do you want to view the spreadsheet?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>Could not start Microsoft Excel or OpenOffice.<byte value="xd"/>
Check that one of these programs is installed!</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Accounting Inconsistencies</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Print the report</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Document</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Path</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No path was given to save the file. Please check!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>There is no report to export.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>There is no data to export.</translation>
    </message>
</context>
<context>
    <name>korva::framework::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
