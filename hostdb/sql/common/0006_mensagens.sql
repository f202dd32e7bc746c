-- What a user is told when the server refuses a write of hers.
INSERT INTO KORVA.MENSAGEM_ERRO (ID_MENSAGEM_ERRO, PADRAO, MENSAGEM) VALUES
 (30, 'violates row-level security policy',
      'Operação não permitida: o usuário não tem acesso à empresa deste extrato ou não tem o direito de incluir, alterar ou excluir extratos.'),
 (31, 'permission denied',
      'O usuário não tem permissão para esta operação no banco de dados.');
