<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="pt_BR">
<context>
    <name>AccountingInconsistencyReport</name>
    <message>
        <source>Relação Inconsistências Contabilização</source>
        <translation>Relación de Inconsistencias de Contabilización</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Período:</source>
        <translation>Período:</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Pag.:</source>
        <translation>Pág.:</translation>
    </message>
    <message>
        <source>%1 a %2</source>
        <translation>%1 a %2</translation>
    </message>
</context>
<context>
    <name>ConferenceReport</name>
    <message>
        <source>Conferência Extrato Bancário</source>
        <translation>Verificación de Extracto Bancario</translation>
    </message>
    <message>
        <source>Empresa:</source>
        <translation>Empresa:</translation>
    </message>
    <message>
        <source>Data:</source>
        <translation>Fecha:</translation>
    </message>
    <message>
        <source>Conta Corrente:</source>
        <translation>Cuenta Corriente:</translation>
    </message>
    <message>
        <source>Banco:</source>
        <translation>Banco:</translation>
    </message>
    <message>
        <source>Agência:</source>
        <translation>Agencia:</translation>
    </message>
    <message>
        <source>Situação:</source>
        <translation>Situación:</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Objeto</source>
        <translation>Objeto</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>D/C</source>
        <translation>D/C</translation>
    </message>
    <message>
        <source>Total Débito:</source>
        <translation>Total Débito:</translation>
    </message>
    <message>
        <source>Total Crédito:</source>
        <translation>Total Crédito:</translation>
    </message>
    <message>
        <source>Itens: %1</source>
        <translation>Ítems: %1</translation>
    </message>
</context>
<context>
    <name>ExtratoItemRules</name>
    <message>
        <source>O Extrato Bancário não está em aberto. O Histórico não pode ser alterado. !</source>
        <translation>El Extracto Bancario no está abierto. El Histórico no puede modificarse. !</translation>
    </message>
    <message>
        <source>Histórico Bancário inexistente !</source>
        <translation>Histórico Bancario inexistente !</translation>
    </message>
    <message>
        <source>Espécie de Movimento inexistente !</source>
        <translation>Especie de Movimiento inexistente !</translation>
    </message>
    <message>
        <source>O Histórico não pode ser alterado pois o novo historico Gera Crédito Indefinido, divergindo do anterior! Faça um novo lançamento</source>
        <translation>¡El Histórico no puede modificarse porque el nuevo histórico Genera Crédito Indefinido, a diferencia del anterior! Registre un nuevo movimiento</translation>
    </message>
    <message>
        <source>O Histórico não pode ser alterado pois o novo historico Não Gera Crédito Indefinido, divergindo do anterior! Faça um novo lançamento</source>
        <translation>¡El Histórico no puede modificarse porque el nuevo histórico No Genera Crédito Indefinido, a diferencia del anterior! Registre un nuevo movimiento</translation>
    </message>
    <message>
        <source>Empenho não encontrado!!</source>
        <translation>¡¡Compromiso no encontrado!!</translation>
    </message>
    <message>
        <source>Empenho Desativado!!</source>
        <translation>¡¡Compromiso Desactivado!!</translation>
    </message>
    <message>
        <source>Empenho não ativado para Financeiro!!</source>
        <translation>¡¡Compromiso no activado para Finanzas!!</translation>
    </message>
    <message>
        <source>Objeto de Custo não esta Ativo !</source>
        <translation>Objeto de Costo no está Activo !</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence a Conta Contábil informada !</source>
        <translation>Objeto de Costo no registrado o no pertenece a la Cuenta Contable informada !</translation>
    </message>
    <message>
        <source>Cliente não encontrado!</source>
        <translation>¡Cliente no encontrado!</translation>
    </message>
    <message>
        <source>Valor inválido. !</source>
        <translation>Importe inválido. !</translation>
    </message>
    <message>
        <source>Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de Espécie do Histórico anterior. Verifique!</source>
        <translation>Cuando el Origen fue Automático, Solo se permite cambiar el Histórico por uno del mismo Tipo de movimiento que el Histórico anterior. ¡Verifique!</translation>
    </message>
    <message>
        <source>Empenho não permitido!</source>
        <translation>¡Compromiso no permitido!</translation>
    </message>
    <message>
        <source>O Histórico informado gera Movimento Bancário porém o Empenho não permite essa geração.</source>
        <translation>El Histórico informado genera Movimiento Bancario, pero el Compromiso no permite esa generación.</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence ao empenho informado !</source>
        <translation>Objeto de Costo no registrado o no pertenece al compromiso informado !</translation>
    </message>
    <message>
        <source>Objeto de Custo não cadastrado ou não pertence à Conta Contábil informada !</source>
        <translation>Objeto de Costo no registrado o no pertenece a la Cuenta Contable informada !</translation>
    </message>
    <message>
        <source>Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! </source>
        <translation>¡Objeto de Costo no permitido para esta Cuenta Contable! ¡Verificar la Tabla de Prorrateo! </translation>
    </message>
    <message>
        <source>Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É necessário configurá-la no cadastro de Plano de Contas! </source>
        <translation>¡Cuenta Contable inválida, no perteneciente a la empresa o no visible en el Módulo Financiero! ¡Es necesario configurarla en el registro del Plan de Cuentas! </translation>
    </message>
    <message>
        <source>Valor acima do limite: no máximo 13 dígitos inteiros e 2 decimais (até 9.999.999.999.999,99).</source>
        <translation>Valor por encima del límite: como máximo 13 dígitos enteros y 2 decimales (hasta 9.999.999.999.999,99).</translation>
    </message>
</context>
<context>
    <name>ExtratoText</name>
    <message>
        <source>A conta corrente %1 da empresa %2 está inativa: não recebe importações.</source>
        <translation>La cuenta corriente %1 de la empresa %2 está inactiva: no recibe importaciones.</translation>
    </message>
    <message>
        <source>validação</source>
        <translation>validación</translation>
    </message>
    <message>
        <source>mostra em JSON o que um arquivo de extrato fornece</source>
        <translation>muestra en JSON lo que proporciona un archivo de extracto</translation>
    </message>
    <message>
        <source>importa um arquivo de extrato e lista as inconsistências</source>
        <translation>importa un archivo de extracto y lista las inconsistencias</translation>
    </message>
    <message>
        <source>grava em PDF ou xlsx um relatório de extratos</source>
        <translation>graba en PDF o xlsx un informe de extractos</translation>
    </message>
    <message>
        <source>uso: extrato COMANDO [opções]
     extrato COMANDO --help
     extrato --help | --version
comandos:
</source>
        <translation>uso: extrato COMANDO [opciones]
     extrato COMANDO --help
     extrato --help | --version
comandos:
</translation>
    </message>
    <message>
        <source>extrato: comando desconhecido: %1
</source>
        <translation>extrato: comando desconocido: %1
</translation>
    </message>
    <message>
        <source>uso: extrato dump --layout cnab237|cnab637|cnab|txt|ofx [--from dd/mm/yyyy --to dd/mm/yyyy] [--bank-code N] [--mask MASK] [--memo-end P] ARQUIVO
</source>
        <translation>uso: extrato dump --layout cnab237|cnab637|cnab|txt|ofx [--from dd/mm/yyyy --to dd/mm/yyyy] [--bank-code N] [--mask MASCARA] [--memo-end P] ARCHIVO
</translation>
    </message>
    <message>
        <source>Informe um arquivo.</source>
        <translation>Indique un archivo.</translation>
    </message>
    <message>
        <source>Data inválida: use dd/mm/aaaa.</source>
        <translation>Fecha inválida: use dd/mm/aaaa.</translation>
    </message>
    <message>
        <source>A data inicial é maior que a data final.</source>
        <translation>La fecha inicial es posterior a la fecha final.</translation>
    </message>
    <message>
        <source>Código de banco inválido.</source>
        <translation>Código de banco inválido.</translation>
    </message>
    <message>
        <source>Posição final do MEMO inválida.</source>
        <translation>Posición final del MEMO inválida.</translation>
    </message>
    <message>
        <source>Layout desconhecido: %1</source>
        <translation>Formato desconocido: %1</translation>
    </message>
    <message>
        <source>uso: extrato import (--sqlite PASTA | --pg CONNINFO) [--user NOME] --company N
                    --account SEQUENCIAL_CONTA_CORRENTE --layout cnab237|cnab637|cnab|txt|ofx
                    [--from dd/mm/yyyy --to dd/mm/yyyy] [--post] [--progress] ARQUIVO
códigos de saída: 0 importado (com --post, gravado), 1 arquivo recusado, 2 chamada errada,
                  3 inconsistências (uma linha JSON cada), 4 falha do banco de dados,
                  5 feito, mas a saída não pôde ser escrita
</source>
        <translation>uso: extrato import (--sqlite CARPETA | --pg CONNINFO) [--user NOMBRE] --company N
                    --account SEQUENCIAL_CONTA_CORRENTE --layout cnab237|cnab637|cnab|txt|ofx
                    [--from dd/mm/yyyy --to dd/mm/yyyy] [--post] [--progress] ARCHIVO
códigos de salida: 0 importado (con --post, grabado), 1 archivo rechazado, 2 llamada errónea,
                   3 inconsistencias (una línea JSON cada una), 4 fallo de la base de datos,
                   5 hecho, pero la salida no se pudo escribir
</translation>
    </message>
    <message>
        <source>Informe --sqlite PASTA ou --pg CONNINFO.</source>
        <translation>Indique --sqlite CARPETA o --pg CONNINFO.</translation>
    </message>
    <message>
        <source>Informe a empresa com --company N.</source>
        <translation>Indique la empresa con --company N.</translation>
    </message>
    <message>
        <source>Informe a conta corrente com --account SEQUENCIAL_CONTA_CORRENTE.</source>
        <translation>Indique la cuenta corriente con --account SEQUENCIAL_CONTA_CORRENTE.</translation>
    </message>
    <message>
        <source>Informe o layout com --layout.</source>
        <translation>Indique el formato con --layout.</translation>
    </message>
    <message>
        <source>Informe as duas datas do período: --from e --to.</source>
        <translation>Indique las dos fechas del período: --from y --to.</translation>
    </message>
    <message>
        <source>A conta corrente %1 não existe na empresa %2.</source>
        <translation>La cuenta corriente %1 no existe en la empresa %2.</translation>
    </message>
    <message>
        <source>leitura</source>
        <translation>lectura</translation>
    </message>
    <message>
        <source>gravação</source>
        <translation>grabación</translation>
    </message>
    <message>
        <source>uso: extrato report statements|conference|inconsistencies (--sqlite PASTA | --pg CONNINFO) [--user NOME] --company N [--account SEQUENCIAL_CONTA_CORRENTE --from dd/mm/aaaa --to dd/mm/aaaa | --statement ID_EXTRATO_BANCARIO] --out ARQUIVO.pdf|ARQUIVO.xlsx
códigos de saída: 0 gravado, 1 arquivo não gravado, 2 chamada errada, 3 nada a imprimir,
                  4 falha do banco de dados
</source>
        <translation>uso: extrato report statements|conference|inconsistencies (--sqlite CARPETA | --pg CONNINFO) [--user NOMBRE] --company N [--account SEQUENCIAL_CONTA_CORRENTE --from dd/mm/aaaa --to dd/mm/aaaa | --statement ID_EXTRATO_BANCARIO] --out ARCHIVO.pdf|ARCHIVO.xlsx
códigos de salida: 0 grabado, 1 archivo no grabado, 2 llamada errónea, 3 nada que imprimir,
                   4 fallo de la base de datos
</translation>
    </message>
    <message>
        <source>%1 pede um número inteiro: &quot;%2&quot;</source>
        <translation>%1 requiere un número entero: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1 pede uma data dd/mm/aaaa: &quot;%2&quot;</source>
        <translation>%1 requiere una fecha dd/mm/aaaa: &quot;%2&quot;</translation>
    </message>
    <message>
        <source>falta o relatório</source>
        <translation>falta el informe</translation>
    </message>
    <message>
        <source>relatório desconhecido: &quot;%1&quot;</source>
        <translation>informe desconocido: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>opção desconhecida: &quot;%1&quot;</source>
        <translation>opción desconocida: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>%1 pede um valor</source>
        <translation>%1 requiere un valor</translation>
    </message>
    <message>
        <source>informe --sqlite ou --pg, uma vez</source>
        <translation>indique --sqlite o --pg, una vez</translation>
    </message>
    <message>
        <source>informe o banco: --sqlite PASTA ou --pg CONNINFO</source>
        <translation>indique la base de datos: --sqlite CARPETA o --pg CONNINFO</translation>
    </message>
    <message>
        <source>falta --company</source>
        <translation>falta --company</translation>
    </message>
    <message>
        <source>use --account com --from e --to, ou --statement, não ambos</source>
        <translation>use --account con --from y --to, o --statement, no ambos</translation>
    </message>
    <message>
        <source>statements pede --account, --from e --to</source>
        <translation>statements requiere --account, --from y --to</translation>
    </message>
    <message>
        <source>a data de --from é posterior à de --to</source>
        <translation>la fecha de --from es posterior a la de --to</translation>
    </message>
    <message>
        <source>conference pede --statement</source>
        <translation>conference requiere --statement</translation>
    </message>
    <message>
        <source>falta --out</source>
        <translation>falta --out</translation>
    </message>
    <message>
        <source>--out deve terminar em .pdf ou .xlsx</source>
        <translation>--out debe terminar en .pdf o .xlsx</translation>
    </message>
    <message>
        <source>a pasta de --out não existe: %1</source>
        <translation>la carpeta de --out no existe: %1</translation>
    </message>
    <message>
        <source>--out é uma pasta: %1</source>
        <translation>--out es una carpeta: %1</translation>
    </message>
    <message>
        <source>sem permissão de escrita na pasta de --out: %1</source>
        <translation>sin permiso de escritura en la carpeta de --out: %1</translation>
    </message>
    <message>
        <source>a conta %1 não existe</source>
        <translation>la cuenta %1 no existe</translation>
    </message>
    <message>
        <source>a conta %1 não é da empresa %2</source>
        <translation>la cuenta %1 no es de la empresa %2</translation>
    </message>
    <message>
        <source>o usuário %1 não tem acesso à empresa %2</source>
        <translation>el usuario %1 no tiene acceso a la empresa %2</translation>
    </message>
    <message>
        <source>relatório interrompido</source>
        <translation>informe interrumpido</translation>
    </message>
    <message>
        <source>nenhum extrato da conta %1 de %2 a %3</source>
        <translation>ningún extracto de la cuenta %1 del %2 al %3</translation>
    </message>
    <message>
        <source>o extrato %1 não existe</source>
        <translation>el extracto %1 no existe</translation>
    </message>
    <message>
        <source>nenhuma inconsistência contábil registrada</source>
        <translation>ninguna inconsistencia contable registrada</translation>
    </message>
    <message>
        <source>nada a imprimir: %1
</source>
        <translation>nada que imprimir: %1
</translation>
    </message>
    <message>
        <source>erro do banco de dados: %1
</source>
        <translation>error de la base de datos: %1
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
        <translation>opciones:
  --layout L       formato del archivo: cnab237, cnab637 o cnab (CNAB 240), txt (200 columnas), ofx
  --from, --to     solo los movimientos de este período (dd/mm/aaaa, las dos fechas)
  --bank-code N    código del banco esperado; se verifica como número, no cambia la lectura
  --mask MÁSCARA   OFX: dónde empiezan la cuenta (C) y el dígito (D) en ACCTID, p. ej. xxCCCCCCD
  --memo-end P     OFX: columna en que termina un MEMO sin &lt;/MEMO&gt; (0: ninguna)
códigos de salida: 0 leído, 1 archivo rechazado, 2 llamada errónea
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
        <translation>opciones:
  --sqlite CARPETA carpeta de la base de datos integrada
  --pg CONNINFO    conexión PostgreSQL en el formato de libpq (la contraseña en ~/.pgpass)
  --user NOMBRE    usuario de la base integrada (predeterminado: DEMO); en PostgreSQL, el del login
  --company N      empresa, una en la que el usuario puede trabajar
  --account N      cuenta corriente (SEQUENCIAL_CONTA_CORRENTE) de la empresa
  --layout L       cnab237, cnab637 o cnab (CNAB 240), txt (200 columnas), ofx
  --from, --to     solo los movimientos de este período (dd/mm/aaaa, las dos fechas)
  --post           registra los extractos cuando no hay inconsistencias; sin ella, una línea JSON
                   resume lo que se registraría
  --progress       muestra el avance de la lectura y del registro en la salida de errores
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
        <translation>opciones:
  statements       lista los extractos de la cuenta en el período (--account, --from, --to)
  conference       informe de conferencia de un extracto (--statement)
  inconsistencies  inconsistencias contables registradas para esta sesión
  --sqlite CARPETA carpeta de la base de datos integrada
  --pg CONNINFO    conexión PostgreSQL en el formato de libpq (la contraseña en ~/.pgpass)
  --user NOMBRE    usuario de la base integrada (predeterminado: DEMO); en PostgreSQL, el del login
  --company N      empresa, una en la que el usuario puede trabajar
  --account N      cuenta corriente (SEQUENCIAL_CONTA_CORRENTE) de la empresa
  --from, --to     período de los extractos (dd/mm/aaaa)
  --statement ID   el extracto (ID_EXTRATO_BANCARIO) de la conferencia
  --out ARCHIVO    .pdf: el informe impreso; .xlsx: sus filas en una hoja de cálculo
</translation>
    </message>
</context>
<context>
    <name>ImportInconsistencyReport</name>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Informe de Inconsistencias</translation>
    </message>
    <message>
        <source>Erro</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Solução</source>
        <translation>Solución</translation>
    </message>
    <message>
        <source>Tipo:</source>
        <translation>Tipo:</translation>
    </message>
    <message>
        <source>Número de inconsistências encontradas: </source>
        <translation>Número de inconsistencias encontradas: </translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
</context>
<context>
    <name>ImportWords</name>
    <message>
        <source>Não existe dados para o período selecionado.! </source>
        <translation>¡No existen datos para el período seleccionado! </translation>
    </message>
    <message>
        <source>Estrutura do arquivo inválida!</source>
        <translation>¡Estructura del archivo inválida!</translation>
    </message>
    <message>
        <source>Estrutura do Arquivo inválida! </source>
        <translation>¡Estructura del archivo inválida! </translation>
    </message>
    <message>
        <source>A Espécie de Movimento </source>
        <translation>La Especie de Movimiento </translation>
    </message>
    <message>
        <source> não foi Cadastrada. Por favor, verifique!</source>
        <translation> no fue registrada. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Processo Cancelado!<byte value="xd"/> ATENÇÃO: este arquivo contem lançamentos do(s) dia(s) </source>
        <translation>¡Proceso Cancelado!<byte value="xd"/> ATENCIÓN: este archivo contiene movimientos del(de los) día(s) </translation>
    </message>
    <message>
        <source> conciliado(s). É Necessário Desfazer a Conciliação Manualmente. Por favor verifique!</source>
        <translation> conciliado(s). Es Necesario Deshacer la Conciliación Manualmente. ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Já existe um Extrato Importado para a data </source>
        <translation>Ya existe un Extracto Importado para la fecha </translation>
    </message>
    <message>
        <source> nesta mesma Conta Corrente! É necessário excluí-lo</source>
        <translation> en esta misma Cuenta Corriente! Es necesario eliminarlo</translation>
    </message>
    <message>
        <source>para conseguir importa-lo novamete! Por favor, verifique!</source>
        <translation>para poder importarlo de nuevo! Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não há movimentos para gravar: o arquivo importado não tem movimentos no período. Importe o arquivo novamente.</source>
        <translation>No hay movimientos para grabar: el archivo importado no tiene movimientos en el período. Importe el archivo de nuevo.</translation>
    </message>
    <message>
        <source>Outro usuário está importando ou gravando extratos desta conta neste momento. Tente novamente em instantes.</source>
        <translation>Otro usuario está importando o grabando extractos de esta cuenta en este momento. Inténtelo de nuevo en unos instantes.</translation>
    </message>
    <message>
        <source>Processo Cancelado!<byte value="xd"/></source>
        <translation>¡Proceso Cancelado!<byte value="xd"/></translation>
    </message>
    <message>
        <source>Arquivo Importado com Sucesso! </source>
        <translation>¡Archivo Importado con Éxito! </translation>
    </message>
    <message>
        <source>Arquivo Importado com Sucesso!<byte value="xd"/> ATENÇÃO: este arquivo continha lançamentos do dia </source>
        <translation>¡Archivo Importado con Éxito!<byte value="xd"/> ATENCIÓN: este archivo contenía movimientos del día </translation>
    </message>
    <message>
        <source> e por isso a conciliação deste dia foi aberta, por favor, verifique o mesmo e o concilie novamente!</source>
        <translation> y por eso la conciliación de este día fue abierta, por favor, verifíquelo y concílielo nuevamente!</translation>
    </message>
</context>
<context>
    <name>KorvaDbText</name>
    <message>
        <source>nenhum comando informado</source>
        <translation>no se indicó ningún comando</translation>
    </message>
    <message>
        <source>falta o valor de %1</source>
        <translation>falta el valor de %1</translation>
    </message>
    <message>
        <source>opção desconhecida: %1</source>
        <translation>opción desconocida: %1</translation>
    </message>
    <message>
        <source>comando desconhecido: %1</source>
        <translation>comando desconocido: %1</translation>
    </message>
    <message>
        <source>informe --sqlite PASTA ou --pg CONEXAO</source>
        <translation>indique --sqlite CARPETA o --pg CONEXION</translation>
    </message>
    <message>
        <source>Dados de demonstração gravados: %1 empresas, %2 contas correntes, %3 extratos com %4 lançamentos; usuário de demonstração %5.
</source>
        <translation>Datos de demostración grabados: %1 empresas, %2 cuentas corrientes, %3 extractos con %4 movimientos; usuario de demostración %5.
</translation>
    </message>
    <message>
        <source>%1: esquema versão %2; este programa cria a versão %3.
</source>
        <translation>%1: esquema versión %2; este programa crea la versión %3.
</translation>
    </message>
    <message>
        <source>%1 está na versão %2 do esquema, mais nova que a versão %3 deste programa. Nada foi alterado; use uma versão mais nova de korva-db.
</source>
        <translation>%1 está en la versión %2 del esquema, más nueva que la versión %3 de este programa. No se cambió nada; use una versión más nueva de korva-db.
</translation>
    </message>
    <message>
        <source>%1 já contém o esquema (versão %2). Nada foi alterado nem apagado.
</source>
        <translation>%1 ya contiene el esquema (versión %2). No se cambió ni se borró nada.
</translation>
    </message>
    <message>
        <source>Use &apos;korva-db upgrade&apos; para chegar à versão %1.
</source>
        <translation>Use &apos;korva-db upgrade&apos; para llegar a la versión %1.
</translation>
    </message>
    <message>
        <source>Os dados de demonstração não foram gravados; para recomeçar com eles use &apos;korva-db reset --demo&apos;.
</source>
        <translation>Los datos de demostración no se grabaron; para empezar de nuevo con ellos use &apos;korva-db reset --demo&apos;.
</translation>
    </message>
    <message>
        <source>%1 não contém o esquema; use &apos;korva-db create&apos;.
</source>
        <translation>%1 no contiene el esquema; use &apos;korva-db create&apos;.
</translation>
    </message>
    <message>
        <source>%1 já está na versão %2 do esquema.
</source>
        <translation>%1 ya está en la versión %2 del esquema.
</translation>
    </message>
    <message>
        <source>%1 atualizado da versão %2 para a %3.
</source>
        <translation>%1 actualizado de la versión %2 a la %3.
</translation>
    </message>
    <message>
        <source>%1: esquema versão %2 %3.
</source>
        <translation>%1: esquema versión %2 %3.
</translation>
    </message>
    <message>
        <source>recriado</source>
        <translation>recreado</translation>
    </message>
    <message>
        <source>criado</source>
        <translation>creado</translation>
    </message>
    <message>
        <source>Falha em %1: %2
Nada foi alterado.
</source>
        <translation>Fallo en %1: %2
No se cambió nada.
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
        <translation>uso: korva-db COMANDO (--sqlite CARPETA | --pg CONEXION) [--demo] [--user NOMBRE]
     korva-db --help | --version
comandos:
  create   crea el esquema en una base vacía; en una base existente no se cambia nada
  upgrade  aplica las versiones de esquema que faltan
  reset    borra todos los objetos del sistema y crea el esquema de nuevo
  version  muestra la versión del esquema de la base y la de este programa
  user add NOMBRE --company N [--company M ...] [--read-only]
           registra un usuario (PostgreSQL: un rol de login existente, que recibe
           el rol korva_user) con las empresas en que puede trabajar
  user list   lista los usuarios registrados, sus empresas y derechos
  user remove NOMBRE   quita el registro (y el rol korva_user) del usuario
opciones:
  --sqlite CARPETA  carpeta de la base embebida (main.db y un archivo por esquema)
  --pg CONEXION     conexión PostgreSQL en el formato de libpq (&quot;host=... dbname=...&quot;) o una URI;
                    la contraseña, si la hay, va en PGPASSWORD o ~/.pgpass
  --demo            graba los datos de demostración (create en una base vacía, reset)
  --user NOMBRE     usuario de demostración (SQLite: por omisión DEMO; PostgreSQL: el de la
                    conexión); --usuario es lo mismo
  -h, --help        muestra este texto
  --version         muestra la versión del programa y la del esquema que crea
  --company N       empresa del usuario (user add; repita para varias)
  --read-only       el usuario solo consulta: no incluye, cambia ni borra
códigos de salida: 0 hecho, 2 llamada errónea, 3 sin conexión, 4 esquema rechazado, 5 fallo,
                   6 esquema listo, pero falta el rol korva_user (vea las instrucciones)
</translation>
    </message>
    <message>
        <source>use user add, user list ou user remove</source>
        <translation>use user add, user list o user remove</translation>
    </message>
    <message>
        <source>informe o nome do usuário</source>
        <translation>informe el nombre del usuario</translation>
    </message>
    <message>
        <source>empresa inválida: %1</source>
        <translation>empresa inválida: %1</translation>
    </message>
    <message>
        <source>informe ao menos uma empresa com --company N</source>
        <translation>informe al menos una empresa con --company N</translation>
    </message>
    <message>
        <source>Papel %1 dos usuários criado.
</source>
        <translation>Rol %1 de los usuarios creado.
</translation>
    </message>
    <message>
        <source>Permissões do papel %1 aplicadas ao esquema atual.
</source>
        <translation>Permisos del rol %1 aplicados al esquema actual.
</translation>
    </message>
    <message>
        <source>empresas: %1</source>
        <translation>empresas: %1</translation>
    </message>
    <message>
        <source>nenhuma</source>
        <translation>ninguna</translation>
    </message>
    <message>
        <source>só consulta</source>
        <translation>solo consulta</translation>
    </message>
    <message>
        <source>inclui, altera e exclui</source>
        <translation>incluye, cambia y borra</translation>
    </message>
    <message>
        <source>papel de login inexistente</source>
        <translation>rol de login inexistente</translation>
    </message>
    <message>
        <source>papel sem login</source>
        <translation>rol sin login</translation>
    </message>
    <message>
        <source>sem o papel %1</source>
        <translation>sin el rol %1</translation>
    </message>
    <message>
        <source>papel %1</source>
        <translation>rol %1</translation>
    </message>
    <message>
        <source>Usuário %1 cadastrado.
</source>
        <translation>Usuario %1 registrado.
</translation>
    </message>
    <message>
        <source>Usuário %1 removido.
</source>
        <translation>Usuario %1 eliminado.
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
        <translation>uso: korva-host [--sqlite CARPETA | --pg CONEXION] [--language 1|2|3] [--company N] [--user NOMBRE]
                [--non-modal] [--open] [--plugin ARCHIVO] [--check]
     korva-host --help | --version
opciones:
  --sqlite CARPETA  carpeta de la base embebida, creada con datos de demostración en el primer uso
                    (por omisión: %1)
  --pg CONEXION     conexión PostgreSQL en el formato de libpq (o la variable KORVA_PG)
  --language N      idioma: 1 portugués, 2 español, 3 inglés (por omisión: el del entorno)
  --company N       empresa por omisión (por omisión: 1)
  --user NOMBRE     usuario en la base embebida (por omisión: DEMO); --usuario es lo mismo
  --non-modal       abre la ventana de extractos sin bloquear la principal
  --open            abre el Lançamento de Extrato Bancário al iniciar
  --plugin ARCHIVO  el módulo que se carga (por omisión: el primero que exista entre
                    %2)
  --check           carga el módulo, le pasa la sesión y termina, sin ventanas:
                    comprueba una instalación
códigos de salida: 0 hecho, 1 sin pantalla, 2 llamada errónea, 3 módulo no cargado,
                   4 base de datos inaccesible
</translation>
    </message>
    <message>
        <source>argumento inesperado: %1</source>
        <translation>argumento inesperado: %1</translation>
    </message>
    <message>
        <source>informe --sqlite ou --pg, não ambos</source>
        <translation>indique --sqlite o --pg, no ambos</translation>
    </message>
    <message>
        <source>--language pede 1, 2 ou 3: &quot;%1&quot;</source>
        <translation>--language requiere 1, 2 o 3: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--company pede um número: &quot;%1&quot;</source>
        <translation>--company requiere un número: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>korva-host: o módulo %1 não existe.
</source>
        <translation>korva-host: el módulo %1 no existe.
</translation>
    </message>
    <message>
        <source>korva-host: o módulo %1 não foi encontrado; procurado em:
  %2
Reinstale o programa ou informe o arquivo com --plugin.
</source>
        <translation>korva-host: no se encontró el módulo %1; se buscó en:
  %2
Reinstale el programa o indique el archivo con --plugin.
</translation>
    </message>
    <message>
        <source>korva-host: nenhuma tela encontrada (DISPLAY e WAYLAND_DISPLAY estão vazias).
Inicie-o numa sessão gráfica, ou sob o Xvfb: xvfb-run -a korva-host
</source>
        <translation>korva-host: no se encontró ninguna pantalla (DISPLAY y WAYLAND_DISPLAY están vacías).
Inícielo en una sesión gráfica, o bajo Xvfb: xvfb-run -a korva-host
</translation>
    </message>
    <message>
        <source>Não foi possível abrir o banco de dados:
%1</source>
        <translation>No fue posible abrir la base de datos:
%1</translation>
    </message>
    <message>
        <source>módulo %1 carregado; sessão entregue (%2).
</source>
        <translation>módulo %1 cargado; sesión entregada (%2).
</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Não foi possível encerrar o módulo:</source>
        <translation>No fue posible cerrar el módulo:</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo %1:
%2</source>
        <translation>No fue posible cargar el módulo %1:
%2</translation>
    </message>
    <message>
        <source>O módulo %1 não exporta as funções esperadas.</source>
        <translation>El módulo %1 no exporta las funciones esperadas.</translation>
    </message>
    <message>
        <source>Não foi possível passar a sessão ao módulo:</source>
        <translation>No fue posible pasar la sesión al módulo:</translation>
    </message>
    <message>
        <source>Não foi possível abrir o Lançamento de Extrato Bancário:</source>
        <translation>No fue posible abrir el Registro de Extracto Bancario:</translation>
    </message>
    <message>
        <source>Korva ERP</source>
        <translation>Korva ERP</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Finanzas</translation>
    </message>
    <message>
        <source>Lançamento de &amp;Extrato Bancário</source>
        <translation>Registro de &amp;Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Financeiro ▸ Lançamento de Extrato Bancário (Ctrl+E) abre o módulo.</source>
        <translation>Finanzas ▸ Registro de Extracto Bancario (Ctrl+E) abre el módulo.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>ReportViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Generando páginas...</translation>
    </message>
    <message>
        <source>Gerando página %1</source>
        <translation>Generando página %1</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>não há espaço livre no disco</source>
        <translation>no hay espacio libre en el disco</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho máximo permitido</source>
        <translation>el archivo supera el tamaño máximo permitido</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>sin permiso de escritura</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>a pasta não existe mais</source>
        <translation>la carpeta ya no existe</translation>
    </message>
    <message>
        <source>o caminho é uma pasta</source>
        <translation>la ruta es una carpeta</translation>
    </message>
    <message>
        <source>o arquivo está em uso</source>
        <translation>el archivo está en uso</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>error de lectura o escritura en el disco</translation>
    </message>
    <message>
        <source>erro do sistema: %1</source>
        <translation>error del sistema: %1</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>La carpeta &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; está protegido contra gravação e não pode ser substituído.</source>
        <translation>El archivo &quot;%1&quot; está protegido contra escritura y no puede reemplazarse.</translation>
    </message>
    <message>
        <source>Não foi possível gravar na pasta &quot;%1&quot;: %2.</source>
        <translation>No fue posible escribir en la carpeta &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; já foi gravado.</source>
        <translation>El archivo &quot;%1&quot; ya fue guardado.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2.</source>
        <translation>No fue posible guardar el archivo &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser substituído: %2.</source>
        <translation>El archivo &quot;%1&quot; no puede reemplazarse: %2.</translation>
    </message>
</context>
<context>
    <name>StatementListingReport</name>
    <message>
        <source>Listagem Lançamento de Extrato Bancário</source>
        <translation>Listado de Registro de Extracto Bancario</translation>
    </message>
    <message>
        <source>Banco:</source>
        <translation>Banco:</translation>
    </message>
    <message>
        <source>Agência:</source>
        <translation>Agencia:</translation>
    </message>
    <message>
        <source>Conta:</source>
        <translation>Cuenta:</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lançamento</source>
        <translation>Movimiento</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Dt.</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Usuário</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Usuário: </source>
        <translation>Usuario: </translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Total do período:</source>
        <translation>Total del período:</translation>
    </message>
    <message>
        <source>Período: %1 a %2</source>
        <translation>Período: %1 a %2</translation>
    </message>
    <message>
        <source>Extratos: %1</source>
        <translation>Extractos: %1</translation>
    </message>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergente</translation>
    </message>
    <message>
        <source>Conciliado</source>
        <translation>Conciliado</translation>
    </message>
</context>
<context>
    <name>TDataModule_Library</name>
    <message>
        <source>O módulo só abre uma conexão própria com PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). Com o banco SQLite o sistema principal entrega a sua conexão (DBSync).</source>
        <translation>El módulo solo abre una conexión propia con PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). Con la base de datos SQLite, el sistema principal entrega su conexión (DBSync).</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>TF_Consult_Form5Buttons</name>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Exibir detalhes do item selecionado</source>
        <translation>Mostrar detalles del elemento seleccionado</translation>
    </message>
    <message>
        <source>&amp;Detalhes</source>
        <translation>&amp;Detalles</translation>
    </message>
    <message>
        <source>Imprimir os dados da consulta</source>
        <translation>Imprimir los datos de la consulta</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Exibir o gráfico da consulta</source>
        <translation>Mostrar el gráfico de la consulta</translation>
    </message>
    <message>
        <source>&amp;Gráfico</source>
        <translation>&amp;Gráfico</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>TF_DetailGrid5Buttons</name>
    <message>
        <source>Gravar e inserir um registro</source>
        <translation>Guardar e insertar un registro</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Gravar e fechar a tela</source>
        <translation>Guardar y cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Grava</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Adiciona</source>
        <translation>&amp;Añade</translation>
    </message>
    <message>
        <source>&amp;Modifica</source>
        <translation>&amp;Modifica</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>TF_EntryGrid5Buttons</name>
    <message>
        <source>Cria um novo registro</source>
        <translation>Crea un nuevo registro</translation>
    </message>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>Altera o registro corrente</source>
        <translation>Edita el registro actual</translation>
    </message>
    <message>
        <source>&amp;Altera</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>Exclui o registro corrente</source>
        <translation>Borra el registro actual</translation>
    </message>
    <message>
        <source>&amp;Exclui</source>
        <translation>&amp;Borra</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Localiza</source>
        <translation>En&amp;contra</translation>
    </message>
    <message>
        <source>&amp;Pesquisa</source>
        <translation>&amp;Pesquisa</translation>
    </message>
    <message>
        <source>Filtra os dados</source>
        <translation>Filtra los datos</translation>
    </message>
    <message>
        <source>&amp;Filtro</source>
        <translation>&amp;Filtro</translation>
    </message>
    <message>
        <source>Imprime relatório de conferência</source>
        <translation>Imprime informe de conferencia</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cerrar la ventana</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancario</name>
    <message>
        <source>Lançamento de Extrato Bancário</source>
        <translation>Registro de Extracto Bancario</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Desfazer I&amp;mportar</source>
        <translation>Deshacer I&amp;mportar</translation>
    </message>
    <message>
        <source>I&amp;mportar</source>
        <translation>I&amp;mportar</translation>
    </message>
    <message>
        <source>Importar Extrato Bancário</source>
        <translation>Importar Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Desfazer Conciliação</source>
        <translation>&amp;Deshacer Conciliación</translation>
    </message>
    <message>
        <source>Det&amp;alhes</source>
        <translation>Det&amp;alles</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Dt Conciliação</source>
        <translation>Fecha Conciliación</translation>
    </message>
    <message>
        <source>Usuário Conciliação</source>
        <translation>Usuario Conciliación</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada o no pertenece a esta empresa! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Deseja desfazer a importação do arquivo de extrato bancário do dia : </source>
        <translation>¿Desea deshacer la importación del archivo de extracto bancario del día : </translation>
    </message>
    <message>
        <source>Exclusão do extrato bancário concluído! </source>
        <translation>¡Eliminación del extracto bancario concluida! </translation>
    </message>
    <message>
        <source>Deseja desfazer a conciliação?</source>
        <translation>¿Desea deshacer la conciliación?</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. A lista foi lida novamente.</source>
        <translation>El extracto fue modificado o borrado por otro usuario. La lista fue leída de nuevo.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário e não foi excluído. A lista foi lida novamente.</source>
        <translation>El extracto fue modificado o borrado por otro usuario y no fue borrado. La lista fue leída de nuevo.</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioDetalhe</name>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Conciliado</source>
        <translation>Conciliado</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergente</translation>
    </message>
    <message>
        <source>Valor inválido. !</source>
        <translation>Importe inválido. !</translation>
    </message>
    <message>
        <source>Detalhes Lançamento de Extrato Bancário</source>
        <translation>Detalles del Registro de Extracto Bancario</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Obj. Custo</source>
        <translation>Obj. Costo</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de Espécie do Histórico anterior. Verifique!</source>
        <translation>Cuando el Origen fue Automático, Solo se permite cambiar el Histórico por uno del mismo Tipo de movimiento que el Histórico anterior. ¡Verifique!</translation>
    </message>
    <message>
        <source>Não existe nenhum registro para ser excluído!</source>
        <translation>¡No existe ningún registro para borrar!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. Nada desta alteração foi gravado; o extrato foi lido novamente.</source>
        <translation>El extracto fue modificado o borrado por otro usuario. Nada de este cambio fue grabado; el extracto fue leído de nuevo.</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioDetalheClient</name>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Inclui itens de Critério</source>
        <translation>Incluye ítems de Criterio</translation>
    </message>
    <message>
        <source>Altera item de Critério</source>
        <translation>Modifica ítem de Criterio</translation>
    </message>
    <message>
        <source>Exclui item de Critério</source>
        <translation>Borra ítem de Criterio</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioImportacaoExtrato</name>
    <message>
        <source>Importação de Extrato</source>
        <translation>Importación de Extracto</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Guarda</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>&amp;Inconsistências</source>
        <translation>&amp;Inconsistencias</translation>
    </message>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Informe de Inconsistencias</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totales</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Extrato Importado com Inconsistências! Por favor verifique!</source>
        <translation>¡Extracto importado con inconsistencias! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Extrato Importado com Sucesso!</source>
        <translation>¡Extracto importado con éxito!</translation>
    </message>
    <message>
        <source>Não existe Inconsistências</source>
        <translation>No hay inconsistencias</translation>
    </message>
    <message>
        <source>Gravando o extrato...</source>
        <translation>Grabando el extracto...</translation>
    </message>
    <message>
        <source>Deseja realmente sair sem gravar o extrato importado?</source>
        <translation>¿Desea realmente salir sin grabar el extracto importado?</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioImportar</name>
    <message>
        <source>Informe o arquivo do extrato a ser importado...</source>
        <translation>Informe el archivo del extracto a importar...</translation>
    </message>
    <message>
        <source>&amp;Layout TXT</source>
        <translation>&amp;Layout TXT</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Layout do Arquivo</source>
        <translation>Layout del Archivo</translation>
    </message>
    <message>
        <source>Padrão Febraban</source>
        <translation>Estándar Febraban</translation>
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
        <translation>Opciones de Importación</translation>
    </message>
    <message>
        <source>Toda movimentação do Arquivo</source>
        <translation>Todos los movimientos del Archivo</translation>
    </message>
    <message>
        <source>Somente período</source>
        <translation>Solo período</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>Selecione o arquivo a ser importado</source>
        <translation>Seleccione el archivo a importar</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.ret)</source>
        <translation>Archivos de Texto (*.ret)</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.txt)</source>
        <translation>Archivos de Texto (*.txt)</translation>
    </message>
    <message>
        <source>Arquivos OFX (*.ofx)</source>
        <translation>Archivos OFX (*.ofx)</translation>
    </message>
    <message>
        <source>Todos (*.*)</source>
        <translation>Todos (*.*)</translation>
    </message>
    <message>
        <source>O endereço do documento do layout TXT não está configurado.</source>
        <translation>La dirección del documento del layout TXT no está configurada.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o documento do layout TXT.</source>
        <translation>No fue posible abrir el documento del layout TXT.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por favor verifique.</source>
        <translation>¡ATENCIÓN! La Fecha Inicial debe ser menor o igual a la Fecha Final. Por favor verifique.</translation>
    </message>
    <message>
        <source>É necessário informar um arquivo para ser importado !</source>
        <translation>¡Es necesario informar un archivo para importar !</translation>
    </message>
    <message>
        <source>Arquivo Inexistente !</source>
        <translation>¡Archivo Inexistente !</translation>
    </message>
    <message>
        <source>Lendo o arquivo...</source>
        <translation>Leyendo el archivo...</translation>
    </message>
    <message>
        <source>Processo cancelado pelo usuário.</source>
        <translation>Proceso cancelado por el usuario.</translation>
    </message>
</context>
<context>
    <name>TF_ExtratoBancarioRelatorio</name>
    <message>
        <source>Imprime Extrato Bancário</source>
        <translation>Imprime Extracto Bancario</translation>
    </message>
    <message>
        <source>Listagem</source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Verificación</translation>
    </message>
    <message>
        <source>Escolha uma conta corrente antes de imprimir.</source>
        <translation>Elija una cuenta corriente antes de imprimir.</translation>
    </message>
</context>
<context>
    <name>TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Inclui um critério</source>
        <translation>Añade un criterio</translation>
    </message>
    <message>
        <source>Exclui o critério</source>
        <translation>Borra el criterio</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>E/OU</source>
        <translation>Y/O</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
</context>
<context>
    <name>TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para buscar</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para buscar</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para buscar</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>TF_Print_Form5</name>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El Archivo informado ya existe. <byte value="xd"/>
¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Exportando...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al Generar el Archivo! Por favor, verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la hoja de cálculo?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.<byte value="xd"/>
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
</context>
<context>
    <name>TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se indicó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>No hay informe para exportar.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>No hay datos para exportar.</translation>
    </message>
</context>
<context>
    <name>TF_Relatorio_Default5</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>Título do Relatório</source>
        <translation>Título del Informe</translation>
    </message>
    <message>
        <source>Emissão:</source>
        <translation>Emisión:</translation>
    </message>
    <message>
        <source>Página:</source>
        <translation>Página:</translation>
    </message>
</context>
<context>
    <name>TF_Single_Form5Buttons</name>
    <message>
        <source>Fechar a tela</source>
        <translation>Cerrar la pantalla</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
</context>
<context>
    <name>TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
<context>
    <name>ToolText</name>
    <message>
        <source>A saída padrão não pôde ser escrita: o resultado se perdeu.
</source>
        <translation>No se pudo escribir la salida estándar: el resultado se perdió.
</translation>
    </message>
    <message>
        <source>%1 %2
esquema do banco de dados: versão %3
</source>
        <translation>%1 %2
esquema de la base de datos: versión %3
</translation>
    </message>
</context>
<context>
    <name>korva::framework</name>
    <message>
        <source>Relatório</source>
        <translation>Informe</translation>
    </message>
</context>
<context>
    <name>korva::framework::FilterOperators</name>
    <message>
        <source>CONTENDO</source>
        <translation>CONTIENE</translation>
    </message>
    <message>
        <source>DENTRO</source>
        <translation>DENTRO DE</translation>
    </message>
    <message>
        <source>DIFERENTE</source>
        <translation>DIFERENTE</translation>
    </message>
    <message>
        <source>ENTRE</source>
        <translation>ENTRE</translation>
    </message>
    <message>
        <source>FINALIZADO</source>
        <translation>TERMINA CON</translation>
    </message>
    <message>
        <source>IGUAL</source>
        <translation>IGUAL</translation>
    </message>
    <message>
        <source>INICIADO</source>
        <translation>EMPIEZA CON</translation>
    </message>
    <message>
        <source>MAIOR</source>
        <translation>MAYOR</translation>
    </message>
    <message>
        <source>MAIOR IGUAL</source>
        <translation>MAYOR O IGUAL</translation>
    </message>
    <message>
        <source>MENOR</source>
        <translation>MENOR</translation>
    </message>
    <message>
        <source>MENOR IGUAL</source>
        <translation>MENOR O IGUAL</translation>
    </message>
    <message>
        <source>NULO</source>
        <translation>NULO</translation>
    </message>
</context>
<context>
    <name>korva::framework::SearchOperators</name>
    <message>
        <source>Iniciado</source>
        <translation>Iniciado</translation>
    </message>
    <message>
        <source>Finalizado</source>
        <translation>Finalizado</translation>
    </message>
    <message>
        <source>Contendo</source>
        <translation>Conteniendo</translation>
    </message>
</context>
<context>
    <name>korva::import::TF_ExtratoBancarioImportar</name>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>

    <message>
        <source>Informe o arquivo do extrato a ser importado...</source>
        <translation>Informe el archivo del extracto a importar...</translation>
    </message>
    <message>
        <source>&amp;Layout TXT</source>
        <translation>&amp;Layout TXT</translation>
    </message>
    <message>
        <source>Arquivo</source>
        <translation>Archivo</translation>
    </message>
    <message>
        <source>Layout do Arquivo</source>
        <translation>Layout del Archivo</translation>
    </message>
    <message>
        <source>Padrão Febraban</source>
        <translation>Estándar Febraban</translation>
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
        <translation>Opciones de Importación</translation>
    </message>
    <message>
        <source>Toda movimentação do Arquivo</source>
        <translation>Todos los movimientos del Archivo</translation>
    </message>
    <message>
        <source>Somente período</source>
        <translation>Solo período</translation>
    </message>
    <message>
        <source>até</source>
        <translation>hasta</translation>
    </message>
    <message>
        <source>Selecione o arquivo a ser importado</source>
        <translation>Seleccione el archivo a importar</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.ret)</source>
        <translation>Archivos de Texto (*.ret)</translation>
    </message>
    <message>
        <source>Arquivos Texto (*.txt)</source>
        <translation>Archivos de Texto (*.txt)</translation>
    </message>
    <message>
        <source>Arquivos OFX (*.ofx)</source>
        <translation>Archivos OFX (*.ofx)</translation>
    </message>
    <message>
        <source>Todos (*.*)</source>
        <translation>Todos (*.*)</translation>
    </message>
    <message>
        <source>O endereço do documento do layout TXT não está configurado.</source>
        <translation>La dirección del documento del layout TXT no está configurada.</translation>
    </message>
    <message>
        <source>Não foi possível abrir o documento do layout TXT.</source>
        <translation>No fue posible abrir el documento del layout TXT.</translation>
    </message>
    <message>
        <source>ATENÇÃO! A Data Inicial deve ser menor ou igual a Data Final. Por favor verifique.</source>
        <translation>¡ATENCIÓN! La Fecha Inicial debe ser menor o igual a la Fecha Final. Por favor verifique.</translation>
    </message>
    <message>
        <source>É necessário informar um arquivo para ser importado !</source>
        <translation>¡Es necesario informar un archivo para importar !</translation>
    </message>
    <message>
        <source>Arquivo Inexistente !</source>
        <translation>¡Archivo Inexistente !</translation>
    </message>
    <message>
        <source>Lendo o arquivo...</source>
        <translation>Leyendo el archivo...</translation>
    </message>
    <message>
        <source>Processo cancelado pelo usuário.</source>
        <translation>Proceso cancelado por el usuario.</translation>
    </message>
</context>
<context>
    <name>korva::library::SharedRoutines</name>
    <message>
        <source>O banco de dados &quot;Data_Base&quot; não existe.</source>
        <translation>La base de datos &quot;Data_Base&quot; no existe.</translation>
    </message>
    <message>
        <source>&lt;Todas&gt;</source>
        <translation>&lt;Todas&gt;</translation>
    </message>
    <message>
        <source>&apos;%1&apos; não é um número inteiro válido.</source>
        <translation>&apos;%1&apos; no es un número entero válido.</translation>
    </message>
    <message>
        <source>Sequence %1 não existe!</source>
        <translation>¡La secuencia %1 no existe!</translation>
    </message>
    <message>
        <source>Tipo de dado inválido!</source>
        <translation>¡Tipo de dato inválido!</translation>
    </message>
</context>
<context>
    <name>korva::report::Document</name>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
    <message>
        <source>Não foi possível iniciar a impressão.</source>
        <translation>No fue posible iniciar la impresión.</translation>
    </message>
</context>
<context>
    <name>korva::xlsx::Workbook</name>
    <message>
        <source>a planilha passa do limite de %1 linhas ou %2 colunas</source>
        <translation>la hoja supera el límite de %1 filas o %2 columnas</translation>
    </message>
    <message>
        <source>falta memória</source>
        <translation>falta memoria</translation>
    </message>
    <message>
        <source>não foi possível criar os arquivos temporários da planilha</source>
        <translation>no fue posible crear los archivos temporales de la hoja</translation>
    </message>
    <message>
        <source>erro %1 da biblioteca de planilhas</source>
        <translation>error %1 de la biblioteca de hojas de cálculo</translation>
    </message>
    <message>
        <source>Erro ao gravar a planilha: %1.</source>
        <translation>Error al grabar la hoja de cálculo: %1.</translation>
    </message>
    <message>
        <source>Não foi possível criar a planilha &quot;%1&quot;.</source>
        <translation>No fue posible crear la hoja de cálculo &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nome de planilha inválido: %1</source>
        <translation>Nombre de hoja inválido: %1</translation>
    </message>
    <message>
        <source>A planilha já foi gravada.</source>
        <translation>La hoja de cálculo ya fue grabada.</translation>
    </message>
</context>
<context>
    <name>korva::host::MainWindow</name>
    <message>
        <source>Não foi possível encerrar o módulo:</source>
        <translation>No fue posible cerrar el módulo:</translation>
    </message>
    <message>
        <source>Não foi possível carregar o módulo %1:
%2</source>
        <translation>No fue posible cargar el módulo %1:
%2</translation>
    </message>
    <message>
        <source>O módulo %1 não exporta as funções esperadas.</source>
        <translation>El módulo %1 no exporta las funciones esperadas.</translation>
    </message>
    <message>
        <source>Não foi possível passar a sessão ao módulo:</source>
        <translation>No fue posible pasar la sesión al módulo:</translation>
    </message>
    <message>
        <source>Não foi possível abrir o Lançamento de Extrato Bancário:</source>
        <translation>No fue posible abrir el Registro de Extracto Bancario:</translation>
    </message>
    <message>
        <source>Korva ERP</source>
        <translation>Korva ERP</translation>
    </message>
    <message>
        <source>&amp;Financeiro</source>
        <translation>&amp;Finanzas</translation>
    </message>
    <message>
        <source>Lançamento de &amp;Extrato Bancário</source>
        <translation>Registro de &amp;Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>&amp;Idioma</source>
        <translation>&amp;Idioma</translation>
    </message>
    <message>
        <source>Financeiro ▸ Lançamento de Extrato Bancário (Ctrl+E) abre o módulo.</source>
        <translation>Finanzas ▸ Registro de Extracto Bancario (Ctrl+E) abre el módulo.</translation>
    </message>
</context>
<context>
    <name>korva::report::ReportViewer</name>
    <message>
        <source>Gerando páginas...</source>
        <translation>Generando páginas...</translation>
    </message>
    <message>
        <source>Gerando página %1</source>
        <translation>Generando página %1</translation>
    </message>
    <message>
        <source>Página %1 de %2</source>
        <translation>Página %1 de %2</translation>
    </message>
</context>
<context>
    <name>korva::shell::SafeFile</name>
    <message>
        <source>não há espaço livre no disco</source>
        <translation>no hay espacio libre en el disco</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho máximo permitido</source>
        <translation>el archivo supera el tamaño máximo permitido</translation>
    </message>
    <message>
        <source>sem permissão de gravação</source>
        <translation>sin permiso de escritura</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>a pasta não existe mais</source>
        <translation>la carpeta ya no existe</translation>
    </message>
    <message>
        <source>o caminho é uma pasta</source>
        <translation>la ruta es una carpeta</translation>
    </message>
    <message>
        <source>o arquivo está em uso</source>
        <translation>el archivo está en uso</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>error de lectura o escritura en el disco</translation>
    </message>
    <message>
        <source>erro do sistema: %1</source>
        <translation>error del sistema: %1</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>La carpeta &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; é uma pasta, não um arquivo.</source>
        <translation>&quot;%1&quot; es una carpeta, no un archivo.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; está protegido contra gravação e não pode ser substituído.</source>
        <translation>El archivo &quot;%1&quot; está protegido contra escritura y no puede reemplazarse.</translation>
    </message>
    <message>
        <source>Não foi possível gravar na pasta &quot;%1&quot;: %2.</source>
        <translation>No fue posible escribir en la carpeta &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; já foi gravado.</source>
        <translation>El archivo &quot;%1&quot; ya fue guardado.</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo &quot;%1&quot;: %2.</source>
        <translation>No fue posible guardar el archivo &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; não pode ser substituído: %2.</source>
        <translation>El archivo &quot;%1&quot; no puede reemplazarse: %2.</translation>
    </message>
</context>
<context>
    <name>korva::library::TDataModule_Library</name>
    <message>
        <source>O módulo só abre uma conexão própria com PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). Com o banco SQLite o sistema principal entrega a sua conexão (DBSync).</source>
        <translation>El módulo solo abre una conexión propia con PostgreSQL (KORVA_DB_DRIVER=POSTGRESQL). Con la base de datos SQLite, el sistema principal entrega su conexión (DBSync).</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Consult_Form5</name>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_DetailGrid5</name>
    <message>
        <source>Deseja excluir registro?</source>
        <translation>Desea borrar el registro?</translation>
    </message>
    <message>
        <source>Dados alterados. Deseja gravar o registro?</source>
        <translation>Desea gravar el registro?</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_EntryGrid5</name>
    <message>
        <source>Listagem </source>
        <translation>Listado </translation>
    </message>
</context>
<context>
    <name>korva::library::TF_Erro</name>
    <message>
        <source>Mensagem</source>
        <translation>Mensaje</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Copiar informações técnicas</source>
        <translation>Copiar información técnica</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancario</name>
    <message>
        <source>Lançamento de Extrato Bancário</source>
        <translation>Registro de Extracto Bancario</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Período</source>
        <translation>Período</translation>
    </message>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>Desfazer I&amp;mportar</source>
        <translation>Deshacer I&amp;mportar</translation>
    </message>
    <message>
        <source>I&amp;mportar</source>
        <translation>I&amp;mportar</translation>
    </message>
    <message>
        <source>Importar Extrato Bancário</source>
        <translation>Importar Extracto Bancario</translation>
    </message>
    <message>
        <source>&amp;Desfazer Conciliação</source>
        <translation>&amp;Deshacer Conciliación</translation>
    </message>
    <message>
        <source>Det&amp;alhes</source>
        <translation>Det&amp;alles</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Total Débito</source>
        <translation>Total Débito</translation>
    </message>
    <message>
        <source>Total Crédito</source>
        <translation>Total Crédito</translation>
    </message>
    <message>
        <source>Situação</source>
        <translation>Situación</translation>
    </message>
    <message>
        <source>Data Criação</source>
        <translation>Fecha Creación</translation>
    </message>
    <message>
        <source>Usuário Criação</source>
        <translation>Usuario Creación</translation>
    </message>
    <message>
        <source>Dt Conciliação</source>
        <translation>Fecha Conciliación</translation>
    </message>
    <message>
        <source>Usuário Conciliação</source>
        <translation>Usuario Conciliación</translation>
    </message>
    <message>
        <source>Conta não encontrada! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Conta não encontrada ou não pertence a esta empresa! Por favor, verifique!</source>
        <translation>¡Cuenta no encontrada o no pertenece a esta empresa! ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Deseja desfazer a importação do arquivo de extrato bancário do dia : </source>
        <translation>¿Desea deshacer la importación del archivo de extracto bancario del día : </translation>
    </message>
    <message>
        <source>Exclusão do extrato bancário concluído! </source>
        <translation>¡Eliminación del extracto bancario concluida! </translation>
    </message>
    <message>
        <source>Deseja desfazer a conciliação?</source>
        <translation>¿Desea deshacer la conciliación?</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. A lista foi lida novamente.</source>
        <translation>El extracto fue modificado o borrado por otro usuario. La lista fue leída de nuevo.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário e não foi excluído. A lista foi lida novamente.</source>
        <translation>El extracto fue modificado o borrado por otro usuario y no fue borrado. La lista fue leída de nuevo.</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancarioDetalhe</name>
    <message>
        <source>Aberto</source>
        <translation>Abierto</translation>
    </message>
    <message>
        <source>Conciliado</source>
        <translation>Conciliado</translation>
    </message>
    <message>
        <source>Divergente</source>
        <translation>Divergente</translation>
    </message>
    <message>
        <source>Valor inválido. !</source>
        <translation>Importe inválido. !</translation>
    </message>
    <message>
        <source>Detalhes Lançamento de Extrato Bancário</source>
        <translation>Detalles del Registro de Extracto Bancario</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Obj. Custo</source>
        <translation>Obj. Costo</translation>
    </message>
    <message>
        <source>Cliente</source>
        <translation>Cliente</translation>
    </message>
    <message>
        <source>Conta Contábil</source>
        <translation>Cuenta Contable</translation>
    </message>
    <message>
        <source>Empenho</source>
        <translation>Compromiso</translation>
    </message>
    <message>
        <source>Quando a Origem foi Automático, Só é pemitido alterar o Histórico para o mesmo tipo de Espécie do Histórico anterior. Verifique!</source>
        <translation>Cuando el Origen fue Automático, Solo se permite cambiar el Histórico por uno del mismo Tipo de movimiento que el Histórico anterior. ¡Verifique!</translation>
    </message>
    <message>
        <source>Não existe nenhum registro para ser excluído!</source>
        <translation>¡No existe ningún registro para borrar!</translation>
    </message>
    <message>
        <source>.:: Advertência ::.</source>
        <translation>.:: Advertencia ::.</translation>
    </message>
    <message>
        <source>O extrato foi alterado ou excluído por outro usuário. Nada desta alteração foi gravado; o extrato foi lido novamente.</source>
        <translation>El extracto fue modificado o borrado por otro usuario. Nada de este cambio fue grabado; el extracto fue leído de nuevo.</translation>
    </message>
</context>
<context>
    <name>korva::import::TF_ExtratoBancarioImportacaoExtrato</name>
    <message>
        <source>Importação de Extrato</source>
        <translation>Importación de Extracto</translation>
    </message>
    <message>
        <source>&amp;Grava</source>
        <translation>&amp;Guarda</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Grabar</translation>
    </message>
    <message>
        <source>&amp;Inconsistências</source>
        <translation>&amp;Inconsistencias</translation>
    </message>
    <message>
        <source>Relatório de Inconsistências</source>
        <translation>Informe de Inconsistencias</translation>
    </message>
    <message>
        <source>Conta Corrente</source>
        <translation>Cuenta Corriente</translation>
    </message>
    <message>
        <source>Banco</source>
        <translation>Banco</translation>
    </message>
    <message>
        <source>Agência</source>
        <translation>Agencia</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Histórico</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>Alterar</source>
        <translation>Modificar</translation>
    </message>
    <message>
        <source>Totais</source>
        <translation>Totales</translation>
    </message>
    <message>
        <source>Lançamentos</source>
        <translation>Movimientos</translation>
    </message>
    <message>
        <source>Débito</source>
        <translation>Débito</translation>
    </message>
    <message>
        <source>Crédito</source>
        <translation>Crédito</translation>
    </message>
    <message>
        <source>Extrato Importado com Inconsistências! Por favor verifique!</source>
        <translation>¡Extracto importado con inconsistencias! ¡Por favor verifique!</translation>
    </message>
    <message>
        <source>Extrato Importado com Sucesso!</source>
        <translation>¡Extracto importado con éxito!</translation>
    </message>
    <message>
        <source>Não existe Inconsistências</source>
        <translation>No hay inconsistencias</translation>
    </message>
    <message>
        <source>Gravando o extrato...</source>
        <translation>Grabando el extracto...</translation>
    </message>
    <message>
        <source>Deseja realmente sair sem gravar o extrato importado?</source>
        <translation>¿Desea realmente salir sin grabar el extracto importado?</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ExtratoBancarioRelatorio</name>
    <message>
        <source>Imprime Extrato Bancário</source>
        <translation>Imprime Extracto Bancario</translation>
    </message>
    <message>
        <source>Listagem</source>
        <translation>Listado</translation>
    </message>
    <message>
        <source>Conferência</source>
        <translation>Verificación</translation>
    </message>
    <message>
        <source>Escolha uma conta corrente antes de imprimir.</source>
        <translation>Elija una cuenta corriente antes de imprimir.</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_FiltroGlobal2</name>
    <message>
        <source>Filtro</source>
        <translation>Filtro</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>Critério de Seleção</source>
        <translation>Criterio de Selección</translation>
    </message>
    <message>
        <source>Inclui um critério</source>
        <translation>Añade un criterio</translation>
    </message>
    <message>
        <source>Exclui o critério</source>
        <translation>Borra el criterio</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Operador</source>
        <translation>Operador</translation>
    </message>
    <message>
        <source>Valor</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>E/OU</source>
        <translation>Y/O</translation>
    </message>
    <message>
        <source>Data Inválida!</source>
        <translation>¡Fecha Inválida!</translation>
    </message>
    <message>
        <source>Formato válido : DD/MM/AAAA</source>
        <translation>Formato válido : DD/MM/AAAA</translation>
    </message>
    <message>
        <source>Erro no Critério de Seleção!</source>
        <translation>¡Error en el Criterio de Selección!</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Global_Form5</name>
    <message>
        <source>&lt;Inserir um Título&gt;</source>
        <translation>&lt;Insertar un Título&gt;</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Modo de Pesquisa:</source>
        <translation>Modo de Búsqueda:</translation>
    </message>
    <message>
        <source>Considera o conteúdo do campo para executar a pesquisa</source>
        <translation>Considera el contenido del campo para buscar</translation>
    </message>
    <message>
        <source>Conteúdo</source>
        <translation>Contenido</translation>
    </message>
    <message>
        <source>Considera o início do campo para executar a pesquisa</source>
        <translation>Considera el inicio del campo para buscar</translation>
    </message>
    <message>
        <source>Iniciado por</source>
        <translation>Iniciado por</translation>
    </message>
    <message>
        <source>Considera o final do campo para executar a pesquisa</source>
        <translation>Considera el final del campo para buscar</translation>
    </message>
    <message>
        <source>Finalizado por</source>
        <translation>Terminado en</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Erro no filtro!</source>
        <translation>¡Error en el filtro!</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal2</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Pesquisar</source>
        <translation>&amp;Buscar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal5</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_PesquisaGlobal5Report</name>
    <message>
        <source>Pesquisa </source>
        <translation>Búsqueda </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
    <message>
        <source>&amp;Localizar</source>
        <translation>&amp;Localizar</translation>
    </message>
    <message>
        <source>Localiza um registro</source>
        <translation>Encuentra un registro</translation>
    </message>
    <message>
        <source>&amp;Tabela</source>
        <translation>&amp;Tabla</translation>
    </message>
    <message>
        <source>&amp;Maiúsculas</source>
        <translation>&amp;Mayúsculas</translation>
    </message>
    <message>
        <source>Mi&amp;núsculas</source>
        <translation>Mi&amp;núsculas</translation>
    </message>
    <message>
        <source>&amp;Idêntico</source>
        <translation>&amp;Idéntico</translation>
    </message>
    <message>
        <source>Ativos</source>
        <translation>Activos</translation>
    </message>
    <message>
        <source>Inativos</source>
        <translation>Inactivos</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancela</source>
        <translation>Cancela</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Localizar</translation>
    </message>
    <message>
        <source>Informe uma das situações, &quot;Ativo&quot; ou &quot;Inativo&quot; !</source>
        <translation>Indique una de las situaciones, &quot;Activo&quot; o &quot;Inactivo&quot; !</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Preview</name>
    <message>
        <source>Visualização</source>
        <translation>Vista Previa</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Paginação</source>
        <translation>Paginación</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Primeira página</source>
        <translation>Primera página</translation>
    </message>
    <message>
        <source>Página anterior</source>
        <translation>Página anterior</translation>
    </message>
    <message>
        <source>Ir para a página ...</source>
        <translation>Ir a la página ...</translation>
    </message>
    <message>
        <source>Próxima página</source>
        <translation>Página siguiente</translation>
    </message>
    <message>
        <source>Última página</source>
        <translation>Última página</translation>
    </message>
    <message>
        <source>Largura da Página</source>
        <translation>Ancho de Página</translation>
    </message>
    <message>
        <source>Página Inteira</source>
        <translation>Página Completa</translation>
    </message>
    <message>
        <source>Tamanho Normal</source>
        <translation>Tamaño Normal</translation>
    </message>
    <message>
        <source>Imprime</source>
        <translation>Imprime</translation>
    </message>
    <message>
        <source>Ir para página ...</source>
        <translation>Ir a página ...</translation>
    </message>
    <message>
        <source>Sair</source>
        <translation>Salir</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_Print_Form5</name>
    <message>
        <source>E&amp;xportar</source>
        <translation>E&amp;xportar</translation>
    </message>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Relatorio</source>
        <translation>Reporte</translation>
    </message>
    <message>
        <source>&amp;Visualiza</source>
        <translation>&amp;Ver</translation>
    </message>
    <message>
        <source>Exibir o relatório em vídeo</source>
        <translation>Vea el informe en video</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>&amp;Envia</source>
        <translation>&amp;Envia</translation>
    </message>
    <message>
        <source>Enviar E-mail</source>
        <translation>Enviar correo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Fechar a janela</source>
        <translation>Cierre la ventana</translation>
    </message>
    <message>
        <source>O Arquivo informado já existe. <byte value="xd"/>
Deseja sobrescrever o arquivo existente?</source>
        <translation>El Archivo informado ya existe. <byte value="xd"/>
¿Desea sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Exportando...</source>
        <translation>Exportando...</translation>
    </message>
    <message>
        <source>Relatório exportado com sucesso</source>
        <translation>Informe exportado con éxito</translation>
    </message>
    <message>
        <source>Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.</source>
        <translation>¡Error al Generar el Archivo! Por favor, verifique si está instalado el programa: Office u OpenOffice.</translation>
    </message>
    <message>
        <source>Exportação concluída! <byte value="xd"/>
Deseja visualizar a planilha?</source>
        <translation>¡Exportación concluida! <byte value="xd"/>
¿Desea ver la hoja de cálculo?</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o Microsoft Excel ou o OpenOffice.<byte value="xd"/>
Verifique se algum destes softwares estão instalado!</source>
        <translation>No fue posible iniciar Microsoft Excel u OpenOffice.<byte value="xd"/>
¡Verifique si alguno de estos programas está instalado!</translation>
    </message>
</context>
<context>
    <name>korva::statement::TF_ProcessarContabilizacaoInconsistencia</name>
    <message>
        <source>Inconsistências Contábeis</source>
        <translation>Inconsistencias Contables</translation>
    </message>
    <message>
        <source>&amp;Imprime</source>
        <translation>&amp;Imprime</translation>
    </message>
    <message>
        <source>Imprimir o relatório</source>
        <translation>Imprimir el informe</translation>
    </message>
    <message>
        <source>Empresa</source>
        <translation>Empresa</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Chave</source>
        <translation>Clave</translation>
    </message>
    <message>
        <source>Espécie</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Documento</source>
        <translation>Documento</translation>
    </message>
    <message>
        <source>Descrição</source>
        <translation>Descripción</translation>
    </message>
</context>
<context>
    <name>korva::framework::TF_RelatorioExportar</name>
    <message>
        <source>Exportar</source>
        <translation>Exportar</translation>
    </message>
    <message>
        <source>Formato</source>
        <translation>Formato</translation>
    </message>
    <message>
        <source>Caminho</source>
        <translation>Ruta</translation>
    </message>
    <message>
        <source>&amp;Salvar</source>
        <translation>&amp;Guardar</translation>
    </message>
    <message>
        <source>Salvar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Não foi informado o caminho para salvar o arquivo. Por favor, verifique!</source>
        <translation>No se indicó la ruta para guardar el archivo. ¡Por favor, verifique!</translation>
    </message>
    <message>
        <source>Não há relatório para exportar.</source>
        <translation>No hay informe para exportar.</translation>
    </message>
    <message>
        <source>Não há dados para exportar.</source>
        <translation>No hay datos para exportar.</translation>
    </message>
</context>
<context>
    <name>korva::framework::TFilter5</name>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancela</source>
        <translation>&amp;Cancela</translation>
    </message>
</context>
</TS>
